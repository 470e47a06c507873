/*
 * Hands the engine two factories, one per sender kind, so it can build an SMTP e-mail sender and a
 * modem fax sender, each bound to the engine's own sender host.
 */
#include "alertserver/senders/SenderParts.h"

#include "alertserver/engine/AlertEngine.h"
#include "alertserver/senders/ModemFaxSender.h"
#include "alertserver/senders/SmtpEmailSender.h"

void RegisterSenderParts()
{
    RegisterSenderMakers(
        [](AlertEngine &e) -> std::unique_ptr<EmailSender> {
            return std::make_unique<SmtpEmailSender>(e.senderHost());
        },
        [](AlertEngine &e) -> std::unique_ptr<FaxSender> {
            return std::make_unique<ModemFaxSender>(e.senderHost());
        });
}
