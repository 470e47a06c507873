#pragma once
// The quarlex library's part: every chamber window's Quarlex box client.
void RegisterQuarlexParts();
