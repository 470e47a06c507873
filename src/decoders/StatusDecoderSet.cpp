#include "decoders/StatusDecoderSet.h"

#include "decoders/ModelDecoders.h"

namespace
{

const ModelDecoder *const kDecoders[]
    = { nullptr, &kSubQY3, &kSubQY4, &kSubQY5, &kSubW942, &kSUBP1460, &kSubY750, &kSubWF4, &kSUBT4800 };

} // namespace

const ModelDecoder *FModelDecoder(qint32 interfaceId)
{
    return interfaceId >= 0 && interfaceId < qint32(std::size(kDecoders)) ? kDecoders[interfaceId] : nullptr;
}

void StatusDecoderSet::Decode(qint32 decoderModel, qint16 code, const QString &value, const QString &reply)
{
    if (const ModelDecoder *d = FModelDecoder(decoderModel))
        DecodeValue(m_window, m_flags, *d, code, value, reply);
}

void RegisterDecodersParts()
{
    ChamberServiceRegistry().decoders
        = [](ChamberWindowHost &window) { return std::make_unique<StatusDecoderSet>(window); };
}
