-- Tavrel 3 (controller 1): command set, profile options and default ranges.
--
-- Project's own protocol: no public document of this controller's protocol exists, so every word
-- below is defined here. Reads are "? <word>" and answer the values of the word separated by ";";
-- writes are "= <word> <value>" (the grammar of the "= STP" step command the profile download sends).
-- Reply fields = the number of values; values i of a row tagged T go to data code T + i. Set points,
-- actual values, ranges and tuning values are integers times the channel divisor (10 in the normal
-- range, 1 in the extended range, from the DIP word 122); the four outputs are plain percentages.
--
-- Poll order: the DIP word first (it sets the divisors every temperature uses), the status word with
-- the unit (104) and the run mode (105) before the readings and the profile status, the input words
-- (128 gates the output status word 151) before 151.
INSERT INTO tblAControllerCmds (ControllerID, TH, RetAddr, ASCREAD, ASCWRITE, MBusReaD, MBusWRite, RD, WR,
                                ArgOnWR, RDafterWR, Description) VALUES
    (1, -1, 122, ':? DIP:1:122', '', '', '', -1, 0, 0, 0, 'DIP switch word'),
    (1, -1, 100, ':? STAT:6:100', '', '', '', -1, 0, 0, 0, 'Status: on, alarms, errors, unit, run mode'),
    (1, -1, 127, ':? INP:2:127', '', '', '', -1, 0, 0, 0, 'Input words 1 and 2'),
    -- A row whose key is also a command key carries the write as well: the link finds the first row
    -- of a key, and its read text then reads the written value back with its neighbours.
    (1, -1, 106, ':? CHAN:8:106', ':= SP1 #:1:WRITE', '', '', -1, -1, -1, -1, 'Set points, actual values and outputs'),
    (1, -1, 114, ':? EVT:6:114', ':= EV1 #:1:WRITE', '', '', -1, -1, -1, -1, 'Events 1 to 6'),
    (1, -1, 123, ':? ONOFF:3:123', ':= CHM #:1:WRITE', '', '', -1, -1, -1, -1, 'Chamber and channel 2 on or off'),
    (1, -1, 129, ':? LEV:2:129', ':= LEV1 #:1:WRITE', '', '', -1, -1, -1, -1, 'Level outputs 1 and 2'),
    (1, -1, 132, ':? RNG:5:132', ':= R1L #:1:WRITE', '', '', -1, -1, -1, -1, 'Range limits and soak band'),
    (1, -1, 145, ':? PRUN:2:145', '', '', '', -1, 0, 0, 0, 'Profile step status and jumps'),
    (1, -1, 151, ':? OUTS:1:151', '', '', '', -1, 0, 0, 0, 'Output status word'),
    (1, -1, 152, ':? TUNE:7:152', '', '', '', -1, 0, 0, 0, 'Tuning values and auto tune'),
    -- Writes. The channel 2 set point is read back under code 160, which the decoder shows as 107.
    (1, -1, 104, ':? STAT:6:100', ':= UNIT #:1:WRITE', '', '', 0, -1, -1, -1, 'Temperature unit C or F'),
    (1, -1, 107, ':? SP2:1:160', ':= SP2 #:1:WRITE', '', '', 0, -1, -1, -1, 'Channel 2 set point'),
    (1, -1, 115, ':? EVT:6:114', ':= EV2 #:1:WRITE', '', '', 0, -1, -1, -1, 'Event 2'),
    (1, -1, 116, ':? EVT:6:114', ':= EV3 #:1:WRITE', '', '', 0, -1, -1, -1, 'Event 3'),
    (1, -1, 117, ':? EVT:6:114', ':= EV4 #:1:WRITE', '', '', 0, -1, -1, -1, 'Event 4'),
    (1, -1, 118, ':? EVT:6:114', ':= EV5 #:1:WRITE', '', '', 0, -1, -1, -1, 'Event 5'),
    (1, -1, 119, ':? EVT:6:114', ':= EV6 #:1:WRITE', '', '', 0, -1, -1, -1, 'Event 6'),
    -- The tool bar sends fixed values: On and Off (120, 121) write no argument, so they hold theirs.
    (1, -1, 120, ':? ONOFF:3:123', ':= CHM 1:1:WRITE', '', '', 0, -1, 0, -1, 'Chamber on'),
    (1, -1, 121, ':? ONOFF:3:123', ':= CHM 0:1:WRITE', '', '', 0, -1, 0, -1, 'Chamber off'),
    (1, -1, 124, ':? ONOFF:3:123', ':= CHM 0:1:WRITE', '', '', 0, -1, 0, -1, 'Chamber off'),
    (1, -1, 125, ':? ONOFF:3:123', ':= CH2 #:1:WRITE', '', '', 0, -1, -1, -1, 'Channel 2 on or off'),
    (1, -1, 126, ':? ONOFF:3:123', ':= CH2 0:1:WRITE', '', '', 0, -1, 0, -1, 'Channel 2 off'),
    (1, -1, 130, ':? LEV:2:129', ':= LEV2 #:1:WRITE', '', '', 0, -1, -1, -1, 'Level output 2'),
    (1, -1, 133, ':? RNG:5:132', ':= R1H #:1:WRITE', '', '', 0, -1, -1, -1, 'Channel 1 range high'),
    (1, -1, 134, ':? RNG:5:132', ':= R2L #:1:WRITE', '', '', 0, -1, -1, -1, 'Channel 2 range low'),
    (1, -1, 135, ':? RNG:5:132', ':= R2H #:1:WRITE', '', '', 0, -1, -1, -1, 'Channel 2 range high'),
    -- Profile run control: the builder passes 0, so each command holds its own argument.
    (1, -1, 147, ':? STAT:6:100', ':= STRT 1:1:WRITE', '', '', 0, -1, 0, -1, 'Start profile'),
    (1, -1, 148, ':? STAT:6:100', ':= HOLD 1:1:WRITE', '', '', 0, -1, 0, -1, 'Hold profile'),
    (1, -1, 149, ':? STAT:6:100', ':= RESU 1:1:WRITE', '', '', 0, -1, 0, -1, 'Resume profile');

-- Profile options. The download clears stored program 1 ("= PCLR 1", project's own word) before it
-- sends the "= STP" steps. The step title names the columns of the compiled-profile display.
-- A jump count of -1 repeats the loop without end; the controller takes it, as the editor offers it.
INSERT INTO tblAControllerOptions (ControllerID, ProfileNum, ProfileMinSteps, ProfileMaxSteps, ProfileMinJmpCnt,
                                   ProfileMaxJmpCnt, ProfileJCntRange, ProfileStepRange, ProfileAutoHrsRange,
                                   ProfileAutoMinRange, ProfileAutoSecRange, ProfileRampHrsRange,
                                   ProfileRampMinRange, ProfileRampSecRange, ProfileWaitHrsRange,
                                   ProfileWaitMinRange, ProfileWaitSecRange, ProfileMaxFiles, ProfileStepTitle,
                                   ProfileEnabled, ScaleAdjust, ProfilePrefix, ProfilePrefixCmd, ProfileSuffix,
                                   ProfileSuffixCmd) VALUES
    (1, 1, 1, 99, -1, 99, '-1|99', '1|99', '0|23', '0|59', '0|59', '0|99', '0|59', '0|59', '0|99', '0|59', '0|59', 1,
     '[StepNum], [StepType], [CH1SP], [CH2SP], [StepDetail]', -1, 10, -1, '= PCLR 1', 0, NULL);

-- Default ranges (the project's own figures for a typical chamber). Extended range: divisor 1.
INSERT INTO tblAControllerDefaultRanges (ControllerID, Extended, T, H, P, TT, TH, TP, TV, TA, R1Scale, R2Scale,
                                         R1Low, R1High, R2Low, R2High) VALUES
    (1, 0, -1, 0, 0, 0, 0, 0, 0, 0, 1, 1, -70, 180, 0, 0),
    (1, 0, 0, 0, 0, 0, -1, 0, 0, 0, 1, 1, -70, 180, 10, 98),
    (1, 0, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, -70, 180, 0, 760),
    (1, -1, -1, 0, 0, 0, -1, -1, 0, 0, 0, 0, -73, 200, 0, 100);
