-- Tavrel 5 (controller 3): command set, profile options and default ranges.
--
-- Project's own protocol: no public document of this controller's protocol exists, so every word is
-- defined here, except the profile words "QYVINFO", "FILESAVE" and "= STP", which the download sends
-- as they are. Reads are "? <word>" and answer values separated by ";"; writes are "= <word> <value>".
-- Reply fields = the number of values. Numbers are plain decimals (one decimal place), not scaled:
-- the options' ScaleAdjust 1 makes the key pad send set points and ranges as typed.
-- Formats: 300 on/off 0 or 1; 301 alarm word, three hexadecimal fields joined by "," inside one value
-- (alarm present, unused, 32 alarm bits); 302 unit 0 C / 1 F; 303 run state 0 off, 1 run, 2 pause,
-- 3 steady; 304 events in hexadecimal (bits 0-5); 305-308 set points and actual values, "OFF" for a
-- channel that is off; 309-312 outputs in percent; 313 eight machine status values joined by ",";
-- 331 scan mode and 332-339 UUT installed; 340-347 eight sensor values of one UUT joined by ",";
-- 350 acknowledgement echo, two hexadecimal fields.
-- GPIB: the answers end with a carriage return and must fit the controller's 256-character buffer;
-- the longest (a UUT row of eight sensor values) stays well below 100 characters.
-- Code 324 has no label on the panel and is never polled.
INSERT INTO tblAControllerCmds (ControllerID, TH, RetAddr, ASCREAD, ASCWRITE, MBusReaD, MBusWRite, RD, WR,
                                ArgOnWR, RDafterWR, Description) VALUES
    (3, -1, 300, ':? STAT:5:300', '', '', '', -1, 0, 0, 0, 'On, alarms, unit, run state, events'),
    -- A row whose key is also a command key carries the write as well (the link finds the first row
    -- of a key); its read text reads the written value back.
    (3, -1, 305, ':? CHAN:8:305', ':= SP1 #:1:WRITE', '', '', -1, -1, -1, -1, 'Set points, actual values and outputs'),
    (3, -1, 313, ':? MACH:1:313', '', '', '', -1, 0, 0, 0, 'Machine status'),
    (3, -1, 323, ':? DRY:1:323', ':= DRY #:1:WRITE', '', '', -1, -1, -1, -1, 'Drier'),
    (3, -1, 325, ':? RNG:4:325', ':= R1L #:1:WRITE', '', '', -1, -1, -1, -1, 'Range limits'),
    (3, -1, 331, ':? UUT:9:331', '', '', '', -1, 0, 0, 0, 'UUT scan mode and installed units'),
    (3, -1, 340, ':? UUT1:1:340', '', '', '', -1, 0, 0, 0, 'UUT 1 sensors'),
    (3, -1, 341, ':? UUT2:1:341', '', '', '', -1, 0, 0, 0, 'UUT 2 sensors'),
    (3, -1, 342, ':? UUT3:1:342', '', '', '', -1, 0, 0, 0, 'UUT 3 sensors'),
    (3, -1, 343, ':? UUT4:1:343', '', '', '', -1, 0, 0, 0, 'UUT 4 sensors'),
    (3, -1, 344, ':? UUT5:1:344', '', '', '', -1, 0, 0, 0, 'UUT 5 sensors'),
    (3, -1, 345, ':? UUT6:1:345', '', '', '', -1, 0, 0, 0, 'UUT 6 sensors'),
    (3, -1, 346, ':? UUT7:1:346', '', '', '', -1, 0, 0, 0, 'UUT 7 sensors'),
    (3, -1, 347, ':? UUT8:1:347', '', '', '', -1, 0, 0, 0, 'UUT 8 sensors'),
    (3, -1, 350, ':? ACK:1:350', ':= ACK 1:1:WRITE', '', '', -1, -1, 0, -1, 'Acknowledge all alarms'),
    -- Writes. The channel 2 set point is read back as the four values of code 355 on, which the
    -- decoder shows as 305 to 308.
    (3, -1, 302, ':? STAT:5:300', ':= UNIT #:1:WRITE', '', '', 0, -1, -1, -1, 'Temperature unit C or F'),
    (3, -1, 306, ':? SETP:4:355', ':= SP2 #:1:WRITE', '', '', 0, -1, -1, -1, 'Channel 2 set point'),
    (3, -1, 315, ':? STAT:5:300', ':= EV1 #:1:WRITE', '', '', 0, -1, -1, -1, 'Event 1'),
    (3, -1, 316, ':? STAT:5:300', ':= EV2 #:1:WRITE', '', '', 0, -1, -1, -1, 'Event 2'),
    (3, -1, 317, ':? STAT:5:300', ':= EV3 #:1:WRITE', '', '', 0, -1, -1, -1, 'Event 3'),
    (3, -1, 318, ':? STAT:5:300', ':= EV4 #:1:WRITE', '', '', 0, -1, -1, -1, 'Event 4'),
    (3, -1, 319, ':? STAT:5:300', ':= EV5 #:1:WRITE', '', '', 0, -1, -1, -1, 'Event 5'),
    (3, -1, 320, ':? STAT:5:300', ':= EV6 #:1:WRITE', '', '', 0, -1, -1, -1, 'Event 6'),
    (3, -1, 321, ':? STAT:5:300', ':= CHM 1:1:WRITE', '', '', 0, -1, 0, -1, 'Chamber on'),
    (3, -1, 322, ':? STAT:5:300', ':= CHM 0:1:WRITE', '', '', 0, -1, 0, -1, 'Chamber off'),
    (3, -1, 326, ':? RNG:4:325', ':= R1H #:1:WRITE', '', '', 0, -1, -1, -1, 'Channel 1 range high'),
    (3, -1, 327, ':? RNG:4:325', ':= R2L #:1:WRITE', '', '', 0, -1, -1, -1, 'Channel 2 range low'),
    (3, -1, 328, ':? RNG:4:325', ':= R2H #:1:WRITE', '', '', 0, -1, -1, -1, 'Channel 2 range high'),
    -- Profile commands answer "OK", so they carry their own key as the tag and the driver reads the
    -- answer. The load command gets the quoted profile file name in place of "#".
    (3, -1, 394, '', ':= LOAD #:1:394', '', '', 0, -1, -1, 0, 'Load stored profile'),
    (3, -1, 395, '', ':= STRT 1:1:395', '', '', 0, -1, 0, 0, 'Start profile'),
    (3, -1, 396, '', ':= HOLD 1:1:396', '', '', 0, -1, 0, 0, 'Hold profile'),
    (3, -1, 397, '', ':= RESU 1:1:397', '', '', 0, -1, 0, 0, 'Resume profile'),
    (3, -1, 398, '', ':= RTRN 1:1:398', '', '', 0, -1, 0, 0, 'Return to download'),
    (3, -1, 399, '', ':= PEND 1:1:399', '', '', 0, -1, 0, 0, 'End profile');

-- Profile options. The download sends "QYVINFO" with the unit appended, the "= STP" steps, and
-- "FILESAVE" with the quoted profile name; each is answered "OK".
-- A jump count of -1 repeats the loop without end; the controller takes it, as the editor offers it.
INSERT INTO tblAControllerOptions (ControllerID, ProfileNum, ProfileMinSteps, ProfileMaxSteps, ProfileMinJmpCnt,
                                   ProfileMaxJmpCnt, ProfileJCntRange, ProfileStepRange, ProfileAutoHrsRange,
                                   ProfileAutoMinRange, ProfileAutoSecRange, ProfileRampHrsRange,
                                   ProfileRampMinRange, ProfileRampSecRange, ProfileWaitHrsRange,
                                   ProfileWaitMinRange, ProfileWaitSecRange, ProfileMaxFiles, ProfileStepTitle,
                                   ProfileEnabled, ScaleAdjust, ProfilePrefix, ProfilePrefixCmd, ProfileSuffix,
                                   ProfileSuffixCmd) VALUES
    (3, 1, 1, 99, -1, 99, '-1|99', '1|99', '0|23', '0|59', '0|59', '0|99', '0|59', '0|59', '0|99', '0|59', '0|59', 1,
     '[StepNum], [StepType], [CH1SP], [CH2SP], [StepDetail]', -1, 1, -1, 'QYVINFO', -1, 'FILESAVE');

-- Default ranges (the project's own figures).
INSERT INTO tblAControllerDefaultRanges (ControllerID, Extended, T, H, P, TT, TH, TP, TV, TA, R1Scale, R2Scale,
                                         R1Low, R1High, R2Low, R2High) VALUES
    (3, 0, -1, 0, 0, -1, 0, 0, 0, 0, 0, 0, -70, 180, -70, 180),
    (3, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, -70, 180, 10, 98),
    (3, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, -70, 180, 0, 760),
    (3, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, -70, 180, 0, 50);
