#pragma once
// The logging library's parts: the trend chart, data logging and the Tavrel 5's unit-under-test
// controls of every chamber window (chamber/ChamberServices.h), over one ChamberPages per window.
void RegisterLoggingParts();
