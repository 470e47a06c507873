-- The profile step types (ProgID: 0 Ramp, 1 Loop, 2 Hold, 3 Start, 4 Stop) and, per controller model,
-- the step code the compiler writes (-1: the model cannot run this step type) and the step's template:
-- the compiled table's columns whose values make up the step's command, ":"-separated, in send order.
--
-- The Watlow F4 templates follow the controller's published profile registers (4000 profile, 4001
-- step, 4003 step type: 0 auto-start, 1 ramp time, 3 soak, 4 jump, 5 end; 4008-4011 day and time,
-- 4012-4025 the soak's wait conditions, 4030-4035 events, 4044/4045 targets, 4050-4052 jump, 4060 end
-- action). The other models' codes and templates are this project's own, chosen to agree with the
-- controller simulator (tools/sim): the "= STP" field lists of the Tavrel 3, Tavrel 5 and Watlow 942
-- begin with the step number and type; the Tavrel 4 sends its registers in its table's column order
-- (its column here only names the columns shown in a step's detail list).
CREATE TABLE tblAProfileStepTypes (
  ProgID INTEGER PRIMARY KEY,
  TypeDesc TEXT,
  QY3 TEXT,
  QY4 TEXT,
  QY5 TEXT,
  W942_STYPE INTEGER DEFAULT -1,
  W942 TEXT,
  P1460_STYPE INTEGER DEFAULT -1,
  P1460 TEXT,
  Y750_STYPE INTEGER DEFAULT -1,
  Y750 TEXT,
  WF4_STYPE INTEGER DEFAULT -1,
  WF4 TEXT
);

INSERT INTO tblAProfileStepTypes (ProgID, TypeDesc, QY3, QY4, QY5, W942_STYPE, W942, P1460_STYPE, P1460,
                                  Y750_STYPE, Y750, WF4_STYPE, WF4) VALUES
  (0, 'Ramp',
   'StepNum:StepType:CH1SP:CH2SP:RampHrs:RampMin:RampSec:Event1:Event2:Event3:Event4:Event5:Event6',
   'StepNum;9016:CH1SP;9020:CH2SP;9022:RampMin;9114:RampSec;9115:Event1;9024:Event2;9025:Event3;9026:Event4;9027:Event5;9028:Event6;9029',
   'StepNum:StepType:CH1SP:CH2SP:RampHrs:RampMin:RampSec:Event1:Event2:Event3:Event4:Event5:Event6',
   1, 'StepNum:StepType:CH1SP:RampHrs:RampMin:RampSec:Event1:Event2',
   1, 'FSetPoint;1007:TRate;1023:EOutputs;1039',
   1, 'TSP1;1811;0:TSP2;1812;0:TIME;1813;0:ON1;1817;0:OFF1;1818;0:ON2;1820;0:OFF2;1821;0:ON3;1823;0:OFF3;1824;0:ON4;1826;0:OFF4;1827;0:ON5;1829;0:OFF5;1830;0:ON6;1832;0:OFF6;1833;0',
   1, 'FileNum;4000:StepNum;4001:StepType;4003:RHours;4009:RMins;4010:RSecs;4011:CH1SP;4044:CH2SP;4045:Ev1;4030:Ev2;4031:Ev3;4032:Ev4;4033:Ev5;4034:Ev6;4035'),
  (1, 'Loop',
   'StepNum:StepType:JmpStp:JmpCnt',
   'StepNum;9016:JmpStp;8942:JmpCnt;8944',
   'StepNum:StepType:JmpStp:JmpCnt',
   3, 'StepNum:StepType:JmpStp:JmpCnt',
   4, 'Cycles;1001',
   2, 'RST;1730;1:REN;1731;1:RCY;1729;1',
   4, 'FileNum;4000:StepNum;4001:StepType;4003:JProfile;4050:JStep;4051:JCnt;4052'),
  (2, 'Hold',
   'StepNum:StepType:CH1ACT:CH2ACT:WaitHrs:WaitMin:WaitSec:WaitEvent',
   'StepNum;9016:CH1ACT;9606:CH2ACT;9607:WaitMin;9604:WaitSec;9605',
   'StepNum:StepType:CH1ACT:CH2ACT:WaitHrs:WaitMin:WaitSec:WaitEvent',
   2, 'StepNum:StepType:WaitHrs:WaitMin:WaitSec:Event1:Event2',
   3, 'FSetPoint;1007:TRate;1023:EOutputs;1039',
   3, 'TSP1;1811;0:TSP2;1812;0:1WTM;1716;1:JC;1840;0',
   3, 'FileNum;4000:StepNum;4001:StepType;4003:WHours;4009:WMins;4010:WSecs;4011:WaitFlag;4012:WDig1;4013:ANL1_EN;4021:CH1ACT;4022:ANL2_EN;4023:CH2ACT;4024:Ev1;4030:Ev2;4031:Ev3;4032:Ev4;4033:Ev5;4034:Ev6;4035'),
  (3, 'Start',
   'StepNum:StepType:AutoDay:AutoHour:AutoMin',
   'StepNum;9016:AutoDay;8950:AutoHour;8951:AutoMin;8952:AutoEnable;8953',
   'StepNum:StepType:AutoDay:AutoHour:AutoMin',
   -1, NULL,
   -1, NULL,
   -1, NULL,
   0, 'FileNum;4000:StepNum;4001:StepType;4003:ADayNum;4008:AHour;4009:AMin;4010'),
  (4, 'Stop',
   'StepNum:StepType:Hold',
   'StepNum;9016:FirstStp;8976:LastStp;8996:Hold;9141',
   'StepNum:StepType:Hold',
   4, 'StepNum:StepType:Hold',
   5, 'EOutputs;1039',
   5, 'TSP1;1811;0:TSP2;1812;0:TIME;1813;0:JC;1840;0:SSP1;1711;1:SSP2;1712;1:STC;1713;1',
   5, 'FileNum;4000:StepNum;4001:StepType;4003:EndStep;4060');
