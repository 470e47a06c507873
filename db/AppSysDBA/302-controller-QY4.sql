-- Tavrel 4 (controller 2): command set, profile options and default ranges.
--
-- Project's own register map: no public register list of this controller exists. Data code c lives in
-- holding register c (200 to 233), so the codes form one block that two reads of 17 registers cover
-- within the 32-register limit of a Modbus read. The gaps 204, 205, 212, 221 and 228 read 0 and the
-- decoder ignores them. Modbus texts serve RS-232 Modbus RTU (method 2) and Modbus TCP (6); the
-- ASCII texts ("R? reg,n" / "W reg,value", the converter in front of the controller) serve the
-- GPIB, TCP/IP and RS-232 converter methods (4, 5, 7, 8). A converter answers "R? reg,n" with the n
-- values joined by ",", one reply field; the decoder splits them at ",".
-- Register formats: 200 mode letter as a character code (65 A, 72 H, 77 M, 82 R, 83 S); 201/202 alarm
-- codes; 203 decimal places of both channels (before the scaled values in the same reply); 206-208 and
-- 209-211 unit characters; 213-216 set points and actual values and 230-233 ranges, integers times
-- 10 ^ decimals; 217-220 outputs 0 to 32700 for 0 to 100 %; 222-227 events; 229 time-base word (bit 3).
-- The profile registers 8942 to 9607 are those the profile compiler writes.
INSERT INTO tblAControllerCmds (ControllerID, TH, RetAddr, ASCREAD, ASCWRITE, MBusReaD, MBusWRite, RD, WR,
                                ArgOnWR, RDafterWR, Description) VALUES
    -- The first block's row is also the mode write of the tool bar (the link finds the first row of a
    -- key); the write is read back with the whole block.
    (2, -1, 200, ':R? 200,17:1:200', ':W 200,#:1:WRITE', ':3:200:17:200', ':6:200:1:#', -1, -1, -1, -1,
     'Mode, alarms, scale, units, set points, actuals'),
    (2, -1, 217, ':R? 217,17:1:217', '', ':3:217:17:217', '', -1, 0, 0, 0, 'Outputs, events, time base, ranges'),
    -- Writes, each read back from its own register.
    (2, -1, 208, ':R? 206,3:1:206', ':W 208,#:1:WRITE', ':3:206:3:206', ':6:208:1:#', 0, -1, -1, -1, 'Temperature unit C or F'),
    (2, -1, 213, ':R? 213,1:1:213', ':W 213,#:1:WRITE', ':3:213:1:213', ':6:213:1:#', 0, -1, -1, -1, 'Channel 1 set point'),
    (2, -1, 214, ':R? 214,1:1:214', ':W 214,#:1:WRITE', ':3:214:1:214', ':6:214:1:#', 0, -1, -1, -1, 'Channel 2 set point'),
    (2, -1, 222, ':R? 222,1:1:222', ':W 222,#:1:WRITE', ':3:222:1:222', ':6:222:1:#', 0, -1, -1, -1, 'Event 1'),
    (2, -1, 223, ':R? 223,1:1:223', ':W 223,#:1:WRITE', ':3:223:1:223', ':6:223:1:#', 0, -1, -1, -1, 'Event 2'),
    (2, -1, 224, ':R? 224,1:1:224', ':W 224,#:1:WRITE', ':3:224:1:224', ':6:224:1:#', 0, -1, -1, -1, 'Event 3'),
    (2, -1, 225, ':R? 225,1:1:225', ':W 225,#:1:WRITE', ':3:225:1:225', ':6:225:1:#', 0, -1, -1, -1, 'Event 4'),
    (2, -1, 226, ':R? 226,1:1:226', ':W 226,#:1:WRITE', ':3:226:1:226', ':6:226:1:#', 0, -1, -1, -1, 'Event 5'),
    (2, -1, 227, ':R? 227,1:1:227', ':W 227,#:1:WRITE', ':3:227:1:227', ':6:227:1:#', 0, -1, -1, -1, 'Event 6'),
    (2, -1, 229, ':R? 229,1:1:229', ':W 229,#:1:WRITE', ':3:229:1:229', ':6:229:1:#', 0, -1, -1, -1, 'Time base of the programs'),
    (2, -1, 230, ':R? 230,1:1:230', ':W 230,#:1:WRITE', ':3:230:1:230', ':6:230:1:#', 0, -1, -1, -1, 'Channel 1 range low'),
    (2, -1, 231, ':R? 231,1:1:231', ':W 231,#:1:WRITE', ':3:231:1:231', ':6:231:1:#', 0, -1, -1, -1, 'Channel 1 range high'),
    (2, -1, 232, ':R? 232,1:1:232', ':W 232,#:1:WRITE', ':3:232:1:232', ':6:232:1:#', 0, -1, -1, -1, 'Channel 2 range low'),
    (2, -1, 233, ':R? 233,1:1:233', ':W 233,#:1:WRITE', ':3:233:1:233', ':6:233:1:#', 0, -1, -1, -1, 'Channel 2 range high');

-- Profile options: the Tavrel 4 takes a compiled profile as register writes and has no prefix or
-- suffix commands and no run control of the window.
-- A jump count of -1 repeats the loop without end; the controller takes it, as the editor offers it.
INSERT INTO tblAControllerOptions (ControllerID, ProfileNum, ProfileMinSteps, ProfileMaxSteps, ProfileMinJmpCnt,
                                   ProfileMaxJmpCnt, ProfileJCntRange, ProfileStepRange, ProfileAutoHrsRange,
                                   ProfileAutoMinRange, ProfileAutoSecRange, ProfileRampHrsRange,
                                   ProfileRampMinRange, ProfileRampSecRange, ProfileWaitHrsRange,
                                   ProfileWaitMinRange, ProfileWaitSecRange, ProfileMaxFiles, ProfileStepTitle,
                                   ProfileEnabled, ScaleAdjust, ProfilePrefix, ProfilePrefixCmd, ProfileSuffix,
                                   ProfileSuffixCmd) VALUES
    (2, 1, 1, 99, -1, 99, '-1|99', '1|99', '0|23', '0|59', '0|59', '0|99', '0|59', '0|59', '0|99', '0|59', '0|59', 1,
     '[StepNum;9016], [StepType], [CH1SP;9020], [CH2SP;9022], [StepDetail]', -1, 10, 0, NULL, 0, NULL);

-- Default ranges (the project's own figures).
INSERT INTO tblAControllerDefaultRanges (ControllerID, Extended, T, H, P, TT, TH, TP, TV, TA, R1Scale, R2Scale,
                                         R1Low, R1High, R2Low, R2High) VALUES
    (2, 0, -1, 0, 0, -1, 0, 0, 0, 0, 1, 1, -70, 180, -70, 180),
    (2, 0, 0, 0, 0, 0, -1, 0, 0, 0, 1, 1, -70, 180, 10, 98),
    (2, 0, 0, 0, 0, 0, 0, -1, 0, 0, 1, 1, -70, 180, 0, 760);
