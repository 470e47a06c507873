-- The compiled profiles as the chamber window lists them: one view per controller model over its
-- compiled table, with ChamberID, ControllerID, the model's step column, the columns its
-- ProfileStepTitle option names, and StepDetail: the step type's template, the ":"-separated columns a
-- step's detail list shows (the window selects them from the same view).

-- Tavrel 3: the whole profile; the chamber modes with a pressure channel (3 and 6) read their steps here.
CREATE VIEW qrytblZQY3_TP_ProfileDisplay AS
  SELECT p.*, (SELECT s.QY3 FROM tblAProfileStepTypes s WHERE s.ProgID = p.StepType) AS StepDetail
  FROM tblZQY3ProfileInput p;

-- Tavrel 3: the steps of the other chamber modes.
CREATE VIEW qrytblZQY3ProfileDisplay AS
  SELECT p.*, (SELECT s.QY3 FROM tblAProfileStepTypes s WHERE s.ProgID = p.StepType) AS StepDetail
  FROM tblZQY3ProfileInput p;

CREATE VIEW qrytblZQY4ProfileDisplay AS
  SELECT p.*, (SELECT s.QY4 FROM tblAProfileStepTypes s WHERE s.ProgID = p.StepType) AS StepDetail
  FROM tblZQY4ProfileInput p;

CREATE VIEW qrytblZQY5ProfileDisplay AS
  SELECT p.*, (SELECT s.QY5 FROM tblAProfileStepTypes s WHERE s.ProgID = p.StepType) AS StepDetail
  FROM tblZQY5ProfileInput p;

-- The Watlow 942, Partlow and Yokogawa rows hold the model's step code: the template is that of the
-- first step type with this code.
CREATE VIEW qrytblZW942ProfileDisplay AS
  SELECT p.*, (SELECT s.W942 FROM tblAProfileStepTypes s WHERE s.W942_STYPE = p.StepType
               ORDER BY s.ProgID LIMIT 1) AS StepDetail
  FROM tblZW942ProfileInput p;

CREATE VIEW qrytblZP1460ProfileDisplay AS
  SELECT p.*, p."FSetPoint;1007" AS CH1SP,
         (SELECT s.P1460 FROM tblAProfileStepTypes s WHERE s.P1460_STYPE = p.StepType
          ORDER BY s.ProgID LIMIT 1) AS StepDetail
  FROM tblZP1460ProfileInput p;

-- Yokogawa: the step column is the segment number.
CREATE VIEW qrytblZY750ProfileDisplay AS
  SELECT p.*, p."SEG;1702;2" AS StepNum,
         (SELECT s.Y750 FROM tblAProfileStepTypes s WHERE s.Y750_STYPE = p.StepType
          ORDER BY s.ProgID LIMIT 1) AS StepDetail
  FROM tblZY750ProfileInput p;

CREATE VIEW qrytblZWF4ProfileDisplay AS
  SELECT p.*, (SELECT s.WF4 FROM tblAProfileStepTypes s WHERE s.WF4_STYPE = CAST(p."StepType;4003" AS INTEGER)
               ORDER BY s.ProgID LIMIT 1) AS StepDetail
  FROM tblZWF4ProfileInput p;
