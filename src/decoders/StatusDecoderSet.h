#pragma once
// The status decoders of one chamber window, as the window's StatusDecoders service: the reply intake
// hands every routed value here with the model whose code range holds the code, and the value goes
// through that model's decoder (DecoderFrame.h). The set keeps the per-window decoder flags.
#include "chamber/ChamberServices.h"
#include "decoders/DecoderFrame.h"

class StatusDecoderSet : public StatusDecoders
{
public:
    explicit StatusDecoderSet(ChamberWindowHost &window)
        : m_window(window)
    {
    }
    void Decode(qint32 decoderModel, qint16 code, const QString &value, const QString &reply) override;

    const DecoderFlags &Flags() const { return m_flags; }

private:
    ChamberWindowHost &m_window;
    DecoderFlags m_flags;
};

// The decoder of an interface id 1..8; nullptr for the general controller and unknown ids.
const ModelDecoder *FModelDecoder(qint32 interfaceId);

// Registers the decoders as every chamber window's StatusDecoders service. main() calls it once.
void RegisterDecodersParts();
