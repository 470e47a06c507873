#pragma once
// The senders as the program registers them with the engine's sender seam: SMTP for e-mail, the
// modem layer for faxes. Called once from main.cpp before the engine is made.
void RegisterSenderParts();
