#pragma once
// Fits a chamber window to what its chamber's two channels measure (its chamber mode) on its
// controller model, once, at the window's set-up: which channel, range and log-variable frames show,
// the base captions of the channel frames (the decoders append the unit to them), the titles and
// legend of the chart's channels, the captions of the channel-2 outputs and of the log check boxes,
// a few model-specific controls and the channel-2 panels of the status bar.
class ChamberWindowHost;
class LoggingPage;
class StripChart;

void PChamberModeSetup(ChamberWindowHost &host, StripChart &chart, LoggingPage &logging);
