-- Yokogawa Pro550/Pro750 (controller 6): command set, profile options and default ranges.
--
-- The framing is the maker's published PC link protocol (the driver turns "R? D,n" into a WRD frame
-- and "W D,value" into a WWR frame on methods 2 and 3); on methods 4, 5, 7 and 8 the same text goes to
-- the converter in front of the controller, which answers the n values joined by ",". Every row
-- declares n reply fields, as the answer is counted by its ","s. The same text goes out on both kinds
-- of line: a converter that maps the text onto Modbus holding registers addresses D n as register
-- n - 1, so on such a site the converter's register offset has to be set to match.
--
-- Project's own register numbers: the controller manual's D register list is not at hand, so the data
-- codes are placed on D registers in one block kept here: data code c lives in D(c - 599), 600 in
-- D0001 to 699 in D0100. The pattern registers 1701 to 1840 that the profile compiler writes, and the
-- confirmation registers 1704/1705 and 1804/1805 it reads back, are outside this block.
-- Formats: every value is one 16-bit register; readings are integers scaled by the decimal points
-- the controller reports (620, 636, 698, 699 give 10 ^ places), so the row of 698/699 comes first and
-- 620/621 come before the ranges and scales of their block.
-- Codes 694 to 697 have no register: 695 (segment number) is written only, 696 and 697 are mode
-- labels the builder turns into writes of 611.
INSERT INTO tblAControllerCmds (ControllerID, TH, RetAddr, ASCREAD, ASCWRITE, MBusReaD, MBusWRite, RD, WR,
                                ArgOnWR, RDafterWR, Description) VALUES
    (6, -1, 698, ':R? 99,2:2:698', '', '', '', -1, 0, 0, 0, 'Decimal points of the readings'),
    (6, -1, 600, ':R? 1,18:18:600', '', '', '', -1, 0, 0, 0, 'Status words, modes and states'),
    (6, -1, 618, ':R? 19,38:38:618', '', '', '', -1, 0, 0, 0, 'Inputs, scales, readings, loop status'),
    (6, -1, 656, ':R? 57,17:17:656', '', '', '', -1, 0, 0, 0, 'Local events'),
    (6, -1, 673, ':R? 74,17:17:673', '', '', '', -1, 0, 0, 0, 'Run grid and controller error codes'),
    (6, -1, 690, ':R? 91,4:4:690', '', '', '', -1, 0, 0, 0, 'Alarm set points'),
    -- Writes, each read back from its own register.
    (6, -1, 611, ':R? 12,1:1:611', ':W 12,#:1:WRITE', '', '', 0, -1, -1, -1, 'Operating mode'),
    (6, -1, 612, ':R? 13,1:1:612', ':W 13,#:1:WRITE', '', '', 0, -1, -1, -1, 'Hold'),
    (6, -1, 614, ':R? 15,1:1:614', ':W 15,#:1:WRITE', '', '', 0, -1, -1, -1, 'Manual loop 1'),
    (6, -1, 615, ':R? 16,1:1:615', ':W 16,#:1:WRITE', '', '', 0, -1, -1, -1, 'Manual loop 2'),
    (6, -1, 617, ':R? 18,1:1:617', ':W 18,#:1:WRITE', '', '', 0, -1, -1, -1, 'Pattern number'),
    (6, -1, 650, ':R? 51,1:1:650', ':W 51,#:1:WRITE', '', '', 0, -1, -1, -1, 'Loop 1 set point'),
    (6, -1, 651, ':R? 52,1:1:651', ':W 52,#:1:WRITE', '', '', 0, -1, -1, -1, 'Loop 2 set point'),
    (6, -1, 657, ':R? 58,1:1:657', ':W 58,#:1:WRITE', '', '', 0, -1, -1, -1, 'Local event EV21A'),
    (6, -1, 658, ':R? 59,1:1:658', ':W 59,#:1:WRITE', '', '', 0, -1, -1, -1, 'Local event EV21B'),
    (6, -1, 659, ':R? 60,1:1:659', ':W 60,#:1:WRITE', '', '', 0, -1, -1, -1, 'Local event EV22A'),
    (6, -1, 660, ':R? 61,1:1:660', ':W 61,#:1:WRITE', '', '', 0, -1, -1, -1, 'Local event EV22B'),
    (6, -1, 661, ':R? 62,1:1:661', ':W 62,#:1:WRITE', '', '', 0, -1, -1, -1, 'Local event EV23A'),
    (6, -1, 662, ':R? 63,1:1:662', ':W 63,#:1:WRITE', '', '', 0, -1, -1, -1, 'Local event EV23B'),
    (6, -1, 663, ':R? 64,1:1:663', ':W 64,#:1:WRITE', '', '', 0, -1, -1, -1, 'Local event EV24A'),
    (6, -1, 664, ':R? 65,1:1:664', ':W 65,#:1:WRITE', '', '', 0, -1, -1, -1, 'Local event EV24B'),
    (6, -1, 665, ':R? 66,1:1:665', ':W 66,#:1:WRITE', '', '', 0, -1, -1, -1, 'Local event EV25A'),
    (6, -1, 666, ':R? 67,1:1:666', ':W 67,#:1:WRITE', '', '', 0, -1, -1, -1, 'Local event EV25B'),
    (6, -1, 667, ':R? 68,1:1:667', ':W 68,#:1:WRITE', '', '', 0, -1, -1, -1, 'Local event EV26A'),
    (6, -1, 668, ':R? 69,1:1:668', ':W 69,#:1:WRITE', '', '', 0, -1, -1, -1, 'Local event EV26B'),
    (6, -1, 669, ':R? 70,1:1:669', ':W 70,#:1:WRITE', '', '', 0, -1, -1, -1, 'Local event EV27A'),
    (6, -1, 670, ':R? 71,1:1:670', ':W 71,#:1:WRITE', '', '', 0, -1, -1, -1, 'Local event EV27B'),
    (6, -1, 671, ':R? 72,1:1:671', ':W 72,#:1:WRITE', '', '', 0, -1, -1, -1, 'Local event EV28A'),
    (6, -1, 672, ':R? 73,1:1:672', ':W 73,#:1:WRITE', '', '', 0, -1, -1, -1, 'Local event EV28B'),
    (6, -1, 695, '', ':W 96,#:1:WRITE', '', '', 0, -1, -1, 0, 'Segment number');

-- Profile options: the compiled pattern writes carry their own pattern and segment numbers and
-- confirmations, so there is no prefix.
INSERT INTO tblAControllerOptions (ControllerID, ProfileNum, ProfileMinSteps, ProfileMaxSteps, ProfileMinJmpCnt,
                                   ProfileMaxJmpCnt, ProfileJCntRange, ProfileStepRange, ProfileAutoHrsRange,
                                   ProfileAutoMinRange, ProfileAutoSecRange, ProfileRampHrsRange,
                                   ProfileRampMinRange, ProfileRampSecRange, ProfileWaitHrsRange,
                                   ProfileWaitMinRange, ProfileWaitSecRange, ProfileMaxFiles, ProfileStepTitle,
                                   ProfileEnabled, ScaleAdjust, ProfilePrefix, ProfilePrefixCmd, ProfileSuffix,
                                   ProfileSuffixCmd) VALUES
    (6, 1, 1, 99, 0, 99, '0|99', '1|99', '0|23', '0|59', '0|59', '0|99', '0|59', '0|59', '0|99', '0|59', '0|59', 30,
     '[StepNum], [StepType], [TSP1;1811;0], [TSP2;1812;0], [StepDetail]', -1, 10, 0, NULL, 0, NULL);

-- Default ranges (the project's own figures).
INSERT INTO tblAControllerDefaultRanges (ControllerID, Extended, T, H, P, TT, TH, TP, TV, TA, R1Scale, R2Scale,
                                         R1Low, R1High, R2Low, R2High) VALUES
    (6, 0, -1, 0, 0, -1, 0, 0, 0, 0, 1, 1, -70, 180, -70, 180),
    (6, 0, 0, -1, 0, 0, -1, 0, 0, 0, 1, 1, -70, 180, 0, 100),
    (6, 0, 0, 0, -1, 0, 0, -1, 0, 0, 1, 1, -70, 180, 0, 760);
