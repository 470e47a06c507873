# A handler for aiosmtpd that keeps every accepted message as it arrived, for the e-mail sender's
# tests: <n>.eml holds the message data after DATA (dot-unstuffed by the server, line ends as sent),
# <n>.env the envelope: "FROM <address>" then one "TO <address>" line per recipient. A recipient whose
# local part begins with "refused" is refused with 550, as a server refuses an unknown user.
#
#   /usr/bin/python3 -m aiosmtpd -n -l 127.0.0.1:PORT -c smtp_capture.Capture FOLDER
import os


class Capture:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    @classmethod
    def from_cli(cls, parser, *args):
        if len(args) != 1:
            parser.error("Capture takes the folder to write to")
        return cls(args[0])

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.split("@")[0].startswith("refused"):
            return "550 5.1.1 <%s>: Recipient address rejected: User unknown" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, str(self.count))
        with open(base + ".eml.part", "wb") as f:
            f.write(envelope.original_content or b"")
        with open(base + ".env", "w") as f:
            f.write("FROM " + envelope.mail_from + "\n")
            for rcpt in envelope.rcpt_tos:
                f.write("TO " + rcpt + "\n")
        # Renamed last: a reader that sees the message sees it whole.
        os.rename(base + ".eml.part", base + ".eml")
        return "250 Message accepted for delivery"
