-- Watlow 942 (controller 4): command set, profile options and default ranges.
--
-- The maker's data-communications protocol: "? <parameter>" reads one value, "= <parameter> <value>"
-- writes one. Data carry their decimal point, so every row reads one value (reply fields 1, tag =
-- data code) and the options' ScaleAdjust 1 makes the key pad send values as typed.
--
-- Polled: only the parameters the published manual documents for this controller (MODE, ERR, ER2,
-- C1, CSP, BTYP, IN, MDL, MTR, EJC). The unit answers an unknown parameter with an error, and an error
-- while connecting keeps the chamber from ever connecting, so the parameters whose names come from
-- the manual's tables or a sibling controller but were not seen on this unit (SP1, C_F, DEC, RL, RH,
-- Ent1, Ent2, OT3, OT4, ENSP, PTYP, PSTR, GSD, AUT, DB, RTD) are shipped with RD 0: their writes and
-- read-backs work, and an installation that has checked them on its units may set RD to -1.
-- Codes 400, 401, 415, 419 and 420 have no parameter and no row; the tool bar's On/Off (400) therefore
-- sends nothing.
-- MODE is polled first: its run bit decides whether 406 or 407 feeds the set-point display.
INSERT INTO tblAControllerCmds (ControllerID, TH, RetAddr, ASCREAD, ASCWRITE, MBusReaD, MBusWRite, RD, WR,
                                ArgOnWR, RDafterWR, Description) VALUES
    (4, -1, 402, ':? MODE:1:402', '', '', '', -1, 0, 0, 0, 'Mode word'),
    (4, -1, 404, ':? ERR:1:404', '', '', '', -1, 0, 0, 0, 'Sensor error bits'),
    (4, -1, 405, ':? ER2:1:405', '', '', '', -1, 0, 0, 0, 'Error code ER2'),
    (4, -1, 408, ':? C1:1:408', '', '', '', -1, 0, 0, 0, 'Actual value'),
    (4, -1, 406, ':? CSP:1:406', '', '', '', -1, 0, 0, 0, 'Profile set point'),
    (4, -1, 413, ':? BTYP:1:413', '', '', '', -1, 0, 0, 0, 'Controller configuration'),
    (4, -1, 414, ':? IN:1:414', '', '', '', -1, 0, 0, 0, 'Input type'),
    (4, -1, 425, ':? MDL:1:425', '', '', '', -1, 0, 0, 0, 'Model and software'),
    (4, -1, 445, ':? MTR:1:445', '', '', '', -1, 0, 0, 0, 'Step status'),
    (4, -1, 446, ':? EJC:1:446', '', '', '', -1, 0, 0, 0, 'Jump loops'),
    -- Parameters named after the manual's tables, not yet seen on a unit: not polled.
    (4, -1, 407, ':? SP1:1:407', ':= SP1 #:1:WRITE', '', '', 0, -1, -1, -1, 'Set point'),
    (4, -1, 403, ':? C_F:1:403', ':= C_F #:1:WRITE', '', '', 0, -1, -1, -1, 'Temperature unit C or F'),
    (4, -1, 421, ':? DEC:1:421', '', '', '', 0, 0, 0, 0, 'Decimal places'),
    (4, -1, 422, ':? RL:1:422', ':= RL #:1:WRITE', '', '', 0, -1, -1, -1, 'Range low'),
    (4, -1, 423, ':? RH:1:423', ':= RH #:1:WRITE', '', '', 0, -1, -1, -1, 'Range high'),
    (4, -1, 409, ':? OT3:1:409', '', '', '', 0, 0, 0, 0, 'Event 1 function'),
    (4, -1, 410, ':? Ent1:1:410', ':= Ent1 #:1:WRITE', '', '', 0, -1, -1, -1, 'Event 1'),
    (4, -1, 411, ':? OT4:1:411', '', '', '', 0, 0, 0, 0, 'Event 2 function'),
    (4, -1, 412, ':? Ent2:1:412', ':= Ent2 #:1:WRITE', '', '', 0, -1, -1, -1, 'Event 2'),
    (4, -1, 427, ':? ENSP:1:427', '', '', '', 0, 0, 0, 0, 'Step end set point'),
    (4, -1, 428, ':? PTYP:1:428', '', '', '', 0, 0, 0, 0, 'Program type'),
    (4, -1, 426, ':? PSTR:1:426', '', '', '', 0, 0, 0, 0, 'Start on'),
    (4, -1, 424, ':? GSD:1:424', '', '', '', 0, 0, 0, 0, 'Guaranteed soak deviation'),
    (4, -1, 416, ':? AUT:1:416', '', '', '', 0, 0, 0, 0, 'Auto tune'),
    (4, -1, 417, ':? DB:1:417', '', '', '', 0, 0, 0, 0, 'Dead band'),
    (4, -1, 418, ':? RTD:1:418', '', '', '', 0, 0, 0, 0, 'RTD curve'),
    -- Profile run control (published words). The builder passes 0, so start holds its argument: run
    -- the stored program from its first step.
    (4, -1, 447, ':? MODE:1:402', ':= STRT 1:1:WRITE', '', '', 0, -1, 0, -1, 'Start profile'),
    (4, -1, 448, ':? MODE:1:402', ':= HOLD 1:1:WRITE', '', '', 0, -1, 0, -1, 'Hold profile'),
    (4, -1, 449, ':? MODE:1:402', ':= RESU 1:1:WRITE', '', '', 0, -1, 0, -1, 'Resume profile');

-- Profile options: the download sends the "= STP" steps (published word) without prefix or suffix.
INSERT INTO tblAControllerOptions (ControllerID, ProfileNum, ProfileMinSteps, ProfileMaxSteps, ProfileMinJmpCnt,
                                   ProfileMaxJmpCnt, ProfileJCntRange, ProfileStepRange, ProfileAutoHrsRange,
                                   ProfileAutoMinRange, ProfileAutoSecRange, ProfileRampHrsRange,
                                   ProfileRampMinRange, ProfileRampSecRange, ProfileWaitHrsRange,
                                   ProfileWaitMinRange, ProfileWaitSecRange, ProfileMaxFiles, ProfileStepTitle,
                                   ProfileEnabled, ScaleAdjust, ProfilePrefix, ProfilePrefixCmd, ProfileSuffix,
                                   ProfileSuffixCmd) VALUES
    (4, 1, 1, 24, 0, 99, '0|99', '1|24', '0|23', '0|59', '0|59', '0|99', '0|59', '0|59', '0|99', '0|59', '0|59', 1,
     '[StepNum], [StepType], [CH1SP], [StepDetail]', -1, 1, 0, NULL, 0, NULL);

-- Default ranges (the project's own figures; the 942 is a single-channel controller).
INSERT INTO tblAControllerDefaultRanges (ControllerID, Extended, T, H, P, TT, TH, TP, TV, TA, R1Scale, R2Scale,
                                         R1Low, R1High, R2Low, R2High) VALUES
    (4, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -100, 400, 0, 0);
