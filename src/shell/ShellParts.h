#pragma once
// The shell's parts: the stand-in chamber window, where no chamber window has been registered yet.
// main() calls it after every other library's Register...Parts().
void RegisterShellParts();
