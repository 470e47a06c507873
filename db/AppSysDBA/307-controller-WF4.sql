-- Watlow F4 (controller 7): command set, profile options and default ranges.
--
-- The controller's published Modbus register map. Modbus texts (function 3 reads, function 6 writes,
-- protocol addresses) serve RS-232 Modbus RTU (method 2) and Modbus TCP (6); the ASCII texts are the
-- "R? reg,n" / "W reg,value" commands of the GPIB and Ethernet converters shipped with F4 chambers
-- (methods 4, 5, 7, 8, 10, 11, 12), which answer the n values joined by ",": one reply field.
-- Values are signed 16-bit integers with the input's decimal places implied (606: 0-3).
--
-- Which rows are polled. A unit rejects a register it does not have, and a rejected poll row keeps a
-- chamber from ever connecting: a single-loop F4 rejects every loop-2 register (319 is the usual
-- test). So the loaded set (TH -1) is the single-loop set, and the loop-2 rows stand beside their
-- loop-1 rows with TH 0, kept but not loaded. An installation whose F4 units are all dual-loop loads
-- them with
--     UPDATE tblAControllerCmds SET TH = -1 WHERE ControllerID = 7 AND TH = 0;
-- Registers whose number comes from the register pattern but is not published (alarm status 102,
-- output functions 700/717/734/751, step type 4102, sensor type 601) have RD 0 until checked on a
-- unit. Event functions (721 ... 735), filter time, calibration offset and the alarm set-up lists
-- (759, 762, 1000-1018) have no published register and no row.
--
-- Poll order: the run state first (753: the decoder runs the run-state rule and, when the controller
-- is idle, asks for the start test that tells whether profile 1 exists), then the unit and the decimal
-- places before the scaled values.
INSERT INTO tblAControllerCmds (ControllerID, TH, RetAddr, ASCREAD, ASCWRITE, MBusReaD, MBusWRite, RD, WR,
                                ArgOnWR, RDafterWR, Description) VALUES
    -- Key 753 is also the last write of the run-control lists: its write text holds no "#", so the link
    -- queues its read text, the run state, after the run commands.
    (7, -1, 753, ':R? 200,1:1:753', '', ':3:200:1:753', '', -1, -1, 0, 0, 'Profile run state'),
    (7, -1, 703, ':R? 901,1:1:703', ':W 901,#:1:WRITE', ':3:901:1:703', ':6:901:1:#', -1, -1, -1, -1, 'Temperature unit C or F'),
    (7, -1, 704, ':R? 606,1:1:704', '', ':3:606:1:704', '', -1, 0, 0, 0, 'Input 1 decimal places'),
    (7, 0, 705, ':R? 616,1:1:705', '', ':3:616:1:705', '', -1, 0, 0, 0, 'Input 2 decimal places'),
    (7, -1, 713, ':R? 100,1:1:713', '', ':3:100:1:713', '', -1, 0, 0, 0, 'Channel 1 actual'),
    (7, 0, 714, ':R? 104,1:1:714', '', ':3:104:1:714', '', -1, 0, 0, 0, 'Channel 2 actual'),
    (7, -1, 707, ':R? 101,1:1:707', '', ':3:101:1:707', '', -1, 0, 0, 0, 'Input 1 error'),
    (7, 0, 708, ':R? 105,1:1:708', '', ':3:105:1:708', '', -1, 0, 0, 0, 'Input 2 error'),
    (7, -1, 711, ':R? 300,1:1:711', ':W 300,#:1:WRITE', ':3:300:1:711', ':6:300:1:#', -1, -1, -1, -1, 'Channel 1 set point'),
    (7, 0, 712, ':R? 319,1:1:712', ':W 319,#:1:WRITE', ':3:319:1:712', ':6:319:1:#', -1, -1, -1, -1, 'Channel 2 set point'),
    (7, -1, 716, ':R? 103,1:1:716', '', ':3:103:1:716', '', -1, 0, 0, 0, 'Heat output power'),
    (7, -1, 717, ':R? 107,1:1:717', '', ':3:107:1:717', '', -1, 0, 0, 0, 'Cool output power'),
    (7, 0, 718, ':R? 111,1:1:718', '', ':3:111:1:718', '', -1, 0, 0, 0, 'Humidify output power'),
    (7, 0, 719, ':R? 115,1:1:719', '', ':3:115:1:719', '', -1, 0, 0, 0, 'Dehumidify output power'),
    (7, -1, 720, ':R? 2000,1:1:720', ':W 2000,#:1:WRITE', ':3:2000:1:720', ':6:2000:1:#', -1, -1, -1, -1, 'Event 1'),
    (7, -1, 722, ':R? 2010,1:1:722', ':W 2010,#:1:WRITE', ':3:2010:1:722', ':6:2010:1:#', -1, -1, -1, -1, 'Event 2'),
    (7, -1, 724, ':R? 2020,1:1:724', ':W 2020,#:1:WRITE', ':3:2020:1:724', ':6:2020:1:#', -1, -1, -1, -1, 'Event 3'),
    (7, -1, 726, ':R? 2030,1:1:726', ':W 2030,#:1:WRITE', ':3:2030:1:726', ':6:2030:1:#', -1, -1, -1, -1, 'Event 4'),
    (7, -1, 728, ':R? 2040,1:1:728', ':W 2040,#:1:WRITE', ':3:2040:1:728', ':6:2040:1:#', -1, -1, -1, -1, 'Event 5'),
    (7, -1, 730, ':R? 2050,1:1:730', ':W 2050,#:1:WRITE', ':3:2050:1:730', ':6:2050:1:#', -1, -1, -1, -1, 'Event 6'),
    (7, -1, 732, ':R? 2060,1:1:732', ':W 2060,#:1:WRITE', ':3:2060:1:732', ':6:2060:1:#', -1, -1, -1, -1, 'Event 7'),
    (7, -1, 734, ':R? 2070,1:1:734', ':W 2070,#:1:WRITE', ':3:2070:1:734', ':6:2070:1:#', -1, -1, -1, -1, 'Event 8'),
    (7, -1, 737, ':R? 4122,1:1:737', '', ':3:4122:1:737', '', -1, 0, 0, 0, 'Channel 1 running set point'),
    (7, 0, 738, ':R? 4123,1:1:738', '', ':3:4123:1:738', '', -1, 0, 0, 0, 'Channel 2 running set point'),
    -- The low limit's row reads both limits of the channel; the high limit has a row of its own for
    -- its write.
    (7, -1, 739, ':R? 602,2:1:739', ':W 602,#:1:WRITE', ':3:602:2:739', ':6:602:1:#', -1, -1, -1, -1, 'Channel 1 range low and high'),
    (7, -1, 740, ':R? 603,1:1:740', ':W 603,#:1:WRITE', ':3:603:1:740', ':6:603:1:#', 0, -1, -1, -1, 'Channel 1 range high'),
    (7, 0, 741, ':R? 612,2:1:741', ':W 612,#:1:WRITE', ':3:612:2:741', ':6:612:1:#', -1, -1, -1, -1, 'Channel 2 range low and high'),
    (7, 0, 742, ':R? 613,1:1:742', ':W 613,#:1:WRITE', ':3:613:1:742', ':6:613:1:#', 0, -1, -1, -1, 'Channel 2 range high'),
    (7, -1, 743, ':R? 4101,1:1:743', '', ':3:4101:1:743', '', -1, 0, 0, 0, 'Current step'),
    (7, -1, 745, ':R? 4126,1:1:745', '', ':3:4126:1:745', '', -1, 0, 0, 0, 'Jump count'),
    (7, -1, 754, ':R? 1218,2:1:754', '', ':3:1218:2:754', '', -1, 0, 0, 0, 'Unused profiles and steps'),
    (7, -1, 767, ':R? 4119,3:1:767', '', ':3:4119:3:767', '', -1, 0, 0, 0, 'Step time remaining'),
    (7, -1, 757, ':R? 600,1:1:757', '', ':3:600:1:757', '', -1, 0, 0, 0, 'Input 1 sensor'),
    (7, 0, 758, ':R? 610,1:1:758', '', ':3:610:1:758', '', -1, 0, 0, 0, 'Input 2 sensor'),
    (7, -1, 764, ':R? 608,1:1:764', '', ':3:608:1:764', '', -1, 0, 0, 0, 'Input 1 process units'),
    (7, 0, 765, ':R? 618,1:1:765', '', ':3:618:1:765', '', -1, 0, 0, 0, 'Input 2 process units'),
    (7, -1, 766, ':R? 607,1:1:766', '', ':3:607:1:766', '', -1, 0, 0, 0, 'Input 1 error latching'),
    -- Registers from the pattern, not published: not polled until checked on a unit.
    (7, -1, 701, ':R? 102,1:1:701', '', ':3:102:1:701', '', 0, 0, 0, 0, 'Alarm 1 state'),
    (7, 0, 702, ':R? 106,1:1:702', '', ':3:106:1:702', '', 0, 0, 0, 0, 'Alarm 2 state'),
    (7, -1, 706, ':R? 700,1:1:706', '', ':3:700:1:706', '', 0, 0, 0, 0, 'Output 1A function'),
    (7, -1, 709, ':R? 717,1:1:709', '', ':3:717:1:709', '', 0, 0, 0, 0, 'Output 1B function'),
    (7, -1, 710, ':R? 734,1:1:710', '', ':3:734:1:710', '', 0, 0, 0, 0, 'Output 2A function'),
    (7, -1, 715, ':R? 751,1:1:715', '', ':3:751:1:715', '', 0, 0, 0, 0, 'Output 2B function'),
    (7, -1, 744, ':R? 4102,1:1:744', '', ':3:4102:1:744', '', 0, 0, 0, 0, 'Type of the running step'),
    (7, -1, 760, ':R? 601,1:1:760', '', ':3:601:1:760', '', 0, 0, 0, 0, 'Input 1 sensor type'),
    (7, 0, 761, ':R? 611,1:1:761', '', ':3:611:1:761', '', 0, 0, 0, 0, 'Input 2 sensor type'),
    -- Run control. The builder passes 0, so every command holds its literal value: 4002 := 5 starts
    -- the profile of 4000 at the step of 4001 (the start test sets both to 1), 1209 resumes, 1210 holds
    -- and 1217 ends the running profile.
    (7, -1, 749, '', ':W 4002,5:1:WRITE', '', ':6:4002:1:5', 0, -1, 0, 0, 'Start profile'),
    (7, -1, 750, '', ':W 1209,1:1:WRITE', '', ':6:1209:1:1', 0, -1, 0, 0, 'Resume profile'),
    (7, -1, 751, '', ':W 1210,1:1:WRITE', '', ':6:1210:1:1', 0, -1, 0, 0, 'Hold profile'),
    (7, -1, 752, '', ':W 1217,1:1:WRITE', '', ':6:1217:1:1', 0, -1, 0, 0, 'Terminate profile');

-- Profile options: the compiled register writes create and save the profile themselves.
INSERT INTO tblAControllerOptions (ControllerID, ProfileNum, ProfileMinSteps, ProfileMaxSteps, ProfileMinJmpCnt,
                                   ProfileMaxJmpCnt, ProfileJCntRange, ProfileStepRange, ProfileAutoHrsRange,
                                   ProfileAutoMinRange, ProfileAutoSecRange, ProfileRampHrsRange,
                                   ProfileRampMinRange, ProfileRampSecRange, ProfileWaitHrsRange,
                                   ProfileWaitMinRange, ProfileWaitSecRange, ProfileMaxFiles, ProfileStepTitle,
                                   ProfileEnabled, ScaleAdjust, ProfilePrefix, ProfilePrefixCmd, ProfileSuffix,
                                   ProfileSuffixCmd) VALUES
    (7, 1, 1, 256, 0, 999, '0|999', '1|256', '0|23', '0|59', '0|59', '0|99', '0|59', '0|59', '0|99', '0|59', '0|59', 40,
     '[StepNum;4001], [StepType;4003], [CH1SP;4044], [CH2SP;4045], [StepDetail]', -1, 10, 0, NULL, 0, NULL);

-- Default ranges (the project's own figures).
INSERT INTO tblAControllerDefaultRanges (ControllerID, Extended, T, H, P, TT, TH, TP, TV, TA, R1Scale, R2Scale,
                                         R1Low, R1High, R2Low, R2High) VALUES
    (7, 0, -1, 0, 0, -1, 0, 0, 0, 0, 1, 1, -70, 180, -70, 180),
    (7, 0, 0, 0, 0, 0, -1, 0, 0, 0, 1, 1, -70, 180, 10, 98),
    (7, 0, 0, 0, 0, 0, 0, -1, 0, 0, 1, 1, -70, 180, 0, 760),
    (7, 0, 0, 0, 0, 0, 0, 0, 0, -1, 1, 1, -70, 180, 0, 100);
