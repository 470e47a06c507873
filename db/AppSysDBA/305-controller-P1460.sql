-- Partlow MIC1460/1462 (controller 5): command set, profile options and default ranges.
--
-- Project's own register map: no public register list of this controller is available. Data code c
-- lives in holding register c (500 to 550); only the profile area is fixed by the profile compiler:
-- ProfileNum x 100 + 1001 (cycles), + 1007 + segment (set point), + 1023 + segment (time), + 1039 +
-- segment (events). The working set point is one value that the decoder takes under three codes
-- (508, 528, 536), so each block read that passes one of them carries it.
-- Modbus texts serve RS-232 and RS-485 Modbus RTU (methods 2, 3); the ASCII texts ("R? reg,n" /
-- "W reg,value" of the converter in front of the controller) serve 4, 5, 7, 8, 10, 11 and 12, where
-- the converter answers the n values joined by ",": one reply field.
-- The reads never cover the text codes 531-533, 539-541, 543, 544, 549 and 550, which the panel has no
-- label for. 503 (decimal places) comes before the scaled values of its block.
-- Formats: 500-502 status, run and event words; 503 decimal places; scaled values are integers times
-- 10 ^ decimals; 511 signed output (+ heat, - cool) in percent; 516/517 seconds; 538 step time as
-- hhmm digits; 545 manufacturer id (231); 547/548 loops and loops done.
-- Writes get no answer from this controller over a converter.
INSERT INTO tblAControllerCmds (ControllerID, TH, RetAddr, ASCREAD, ASCWRITE, MBusReaD, MBusWRite, RD, WR,
                                ArgOnWR, RDafterWR, Description) VALUES
    (5, -1, 500, ':R? 500,31:1:500', '', ':3:500:31:500', '', -1, 0, 0, 0, 'Status words, scale, process values'),
    (5, -1, 534, ':R? 534,5:1:534', '', ':3:534:5:534', '', -1, 0, 0, 0, 'Program, step and step time'),
    (5, -1, 542, ':R? 542,1:1:542', '', ':3:542:1:542', '', -1, 0, 0, 0, 'External selection control'),
    (5, -1, 545, ':R? 545,4:1:545', '', ':3:545:4:545', '', -1, 0, 0, 0, 'Identification and loops'),
    -- The input scale code is entered on the key pad and never sent: the row only opens the key pad.
    (5, -1, 503, ':R? 503,1:1:503', '', ':3:503:1:503', '', 0, 0, 0, 0, 'Input scale code'),
    (5, -1, 510, ':R? 510,1:1:510', ':W 510,#:1:WRITE', ':3:510:1:510', ':6:510:1:#', 0, -1, -1, -1, 'Set point'),
    -- Run control takes ProfileNum + 20 (start), 2 (hold), 3 (resume), 5 (abort). It is not read back:
    -- its register holds no value the panel can show.
    (5, -1, 539, '', ':W 539,#:1:WRITE', '', ':6:539:1:#', 0, -1, -1, 0, 'Profile run control');

-- Profile options: the compiled register writes need no prefix or suffix.
INSERT INTO tblAControllerOptions (ControllerID, ProfileNum, ProfileMinSteps, ProfileMaxSteps, ProfileMinJmpCnt,
                                   ProfileMaxJmpCnt, ProfileJCntRange, ProfileStepRange, ProfileAutoHrsRange,
                                   ProfileAutoMinRange, ProfileAutoSecRange, ProfileRampHrsRange,
                                   ProfileRampMinRange, ProfileRampSecRange, ProfileWaitHrsRange,
                                   ProfileWaitMinRange, ProfileWaitSecRange, ProfileMaxFiles, ProfileStepTitle,
                                   ProfileEnabled, ScaleAdjust, ProfilePrefix, ProfilePrefixCmd, ProfileSuffix,
                                   ProfileSuffixCmd) VALUES
    (5, 1, 1, 16, 0, 99, '0|99', '1|16', '0|23', '0|59', '0|59', '0|99', '0|59', '0|59', '0|99', '0|59', '0|59', 8,
     '[StepNum], [StepType], [CH1SP], [StepDetail]', -1, 10, 0, NULL, 0, NULL);

-- Default ranges: the range of the default input (scale code 7222, an RTD from -100.9 C to 537.3 C).
INSERT INTO tblAControllerDefaultRanges (ControllerID, Extended, T, H, P, TT, TH, TP, TV, TA, R1Scale, R2Scale,
                                         R1Low, R1High, R2Low, R2High) VALUES
    (5, 0, -1, 0, 0, -1, -1, 0, 0, 0, 1, 1, -100.9, 537.3, 0, 0);
