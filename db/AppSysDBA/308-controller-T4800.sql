-- Thermotron 4800 (controller 8): command set, profile options and default ranges.
--
-- No public protocol document of this controller is known. Its status words are read with the
-- three-letter dump words that the panel names (DCF, DST, DAL, DSR, DEC, D1C, D1T, D2C, D2T, D1X, D2X,
-- D3X, DMS, DID), the naming of the controller family's D(ump)/L(oad) words; one word a row, as a
-- compound query is not confirmed. The set point and actual value words (D1P, D2P: "set point;actual")
-- and every write word (L1S, L2S, L1X, L2X, L3X, RUNM, STOP) are the project's own.
-- Values are separated by ";"; reply fields = the number of values. Numbers are plain decimals shown
-- with one decimal place; the key pad scales set points by the default ranges' divisor, which is 1
-- (R1Scale 0), so they are sent as typed.
-- Formats: 800 configuration word (bit 0 channel 2 in use, bit 1 degrees F); 801 status word (bits 0-2
-- run state, bit 6 alarm); 802 alarm word; 803 and 820 bit words; 804 error code 0-29; 805 and 811 unit
-- characters as character codes (67 C, 70 F, 37 %); 808 and 814 signed outputs; 817-819 auxiliary
-- output groups 0-15; 821 identification text.
-- GPIB: every answer, terminator included, stays far below the controller's 256-character buffer.
-- The codes 822-841 and 848-850 have no field on the panel and are never polled; 842-847 (default
-- ranges) are filled from the default-range rows below, not polled.
INSERT INTO tblAControllerCmds (ControllerID, TH, RetAddr, ASCREAD, ASCWRITE, MBusReaD, MBusWRite, RD, WR,
                                ArgOnWR, RDafterWR, Description) VALUES
    (8, -1, 800, ':DCF:1:800', '', '', '', -1, 0, 0, 0, 'Configuration word'),
    (8, -1, 801, ':DST:1:801', '', '', '', -1, 0, 0, 0, 'Status word'),
    (8, -1, 802, ':DAL:1:802', '', '', '', -1, 0, 0, 0, 'Alarm word'),
    (8, -1, 803, ':DSR:1:803', '', '', '', -1, 0, 0, 0, 'DSR word'),
    (8, -1, 804, ':DEC:1:804', '', '', '', -1, 0, 0, 0, 'Error code'),
    (8, -1, 805, ':D1C:1:805', '', '', '', -1, 0, 0, 0, 'Channel 1 unit'),
    (8, -1, 806, ':D1P:2:806', ':L1S #:1:WRITE', '', '', -1, -1, -1, -1, 'Channel 1 set point and actual'),
    (8, -1, 808, ':D1T:1:808', '', '', '', -1, 0, 0, 0, 'Channel 1 output'),
    (8, -1, 811, ':D2C:1:811', '', '', '', -1, 0, 0, 0, 'Channel 2 unit'),
    (8, -1, 812, ':D2P:2:812', ':L2S #:1:WRITE', '', '', -1, -1, -1, -1, 'Channel 2 set point and actual'),
    (8, -1, 814, ':D2T:1:814', '', '', '', -1, 0, 0, 0, 'Channel 2 output'),
    (8, -1, 817, ':D1X:1:817', ':L1X #:1:WRITE', '', '', -1, -1, -1, -1, 'Auxiliary outputs group 1'),
    (8, -1, 818, ':D2X:1:818', ':L2X #:1:WRITE', '', '', -1, -1, -1, -1, 'Auxiliary outputs group 2'),
    (8, -1, 819, ':D3X:1:819', ':L3X #:1:WRITE', '', '', -1, -1, -1, -1, 'Auxiliary outputs group 3'),
    (8, -1, 820, ':DMS:1:820', '', '', '', -1, 0, 0, 0, 'DMS word'),
    (8, -1, 821, ':DID:1:821', '', '', '', -1, 0, 0, 0, 'Identification'),
    -- The tool bar's On and Off send fixed commands without an argument.
    (8, -1, 822, ':DST:1:801', ':RUNM:1:WRITE', '', '', 0, -1, 0, -1, 'Run manual'),
    (8, -1, 823, ':DST:1:801', ':STOP:1:WRITE', '', '', 0, -1, 0, -1, 'Stop');

-- No profile download for this controller: the options row only records that.
INSERT INTO tblAControllerOptions (ControllerID, ProfileEnabled, ScaleAdjust) VALUES (8, 0, 1);

-- Default ranges, read by the panel when a chamber asks for them. Divisor 1 (scale 0): the
-- controller takes plain decimals. Extended rows give the wider range of the extended-range units.
INSERT INTO tblAControllerDefaultRanges (ControllerID, Extended, T, H, P, TT, TH, TP, TV, TA, R1Scale, R2Scale,
                                         R1Low, R1High, R2Low, R2High) VALUES
    (8, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -70, 180, 0, 0),
    (8, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, -70, 180, -70, 180),
    (8, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, -70, 180, 10, 98),
    (8, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, -70, 180, 0, 760),
    (8, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -73, 200, 0, 0),
    (8, -1, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, -73, 200, -73, 200),
    (8, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, -73, 200, 5, 98),
    (8, -1, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, -73, 200, 0, 760);
