#pragma once
// The link library's parts: the makers of its port drivers, one per driver class, in the program's
// parts (core/ProgramParts.h). main() calls it once at start; tests of the drivers call it too.
void RegisterLinkParts();
