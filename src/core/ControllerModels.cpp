#include "core/ControllerModels.h"

#include "platform/GpibLayer.h"

namespace
{

using M = CommMethod;
using E = GpibEndStep;
using R = GpibRecovery;

// The ports over which a register model's converter takes ASCII commands.
constexpr MethodSet kConverterAscii { M::GpibDevice, M::TcpIpConverter, M::GpibConverter, M::Rs232Converter };
constexpr MethodSet kConverterAndShared { M::GpibDevice, M::TcpIpConverter, M::GpibConverter,
    M::Rs232Converter, M::SharedRs232, M::SharedTcpIp, M::SharedGpib };
constexpr MethodSet kEveryMethod = MethodSet::All();

// A model without GPIB settings: it cannot be served on the bus.
constexpr GpibSettings kNoGpib { false, '\n', T10s, false, 1023, 0, 0, 0, E::ClearDevice, R::ClearDevice,
    true, true };

// GPIB: the Tavrel 5 answers with a carriage return and wants EOI with it on writes; its short buffer,
// no clear after a bad answer and its descriptor left online are what that controller tolerates. The
// Tavrel 4 and Watlow F4 keep an error queue that must be read and cleared after a failed read. The
// Watlow F4 answers within 3 s or not at all.
// clang-format off
const ControllerModel kModels[] = {
    { .id = InterfaceId::General, .tag = "General", .catalogueName = "General",
      .panelCaption = "General Controller", .valueSeparator = ';',
      .codes = {}, .moreCodes = {},
      .decoder = { nullptr, "", "", "", false, "" },
      .gpib = kNoGpib,
      .link = {} },
    { .id = InterfaceId::QY3, .tag = "QY3", .catalogueName = "Tavrel 3",
      .panelCaption = "Tavrel 3", .valueSeparator = ';',
      .codes = { 100, 199 }, .moreCodes = {},
      .decoder = { "SubQY3", "SUBQY3", "SUBQY3", "SubQY3 Exception", false, "QY3" },
      //        known term  tmo   eosWrt buffer write read close                end               recover          clrNoTerm offline
      .gpib = { true, '\n', T10s, false, 1023, 100, 0,   200,                 E::ClearDevice,   R::ClearDevice, true,  true },
      .link = {} },
    { .id = InterfaceId::QY4, .tag = "QY4", .catalogueName = "Tavrel 4",
      .panelCaption = "Tavrel 4", .valueSeparator = ',',
      .codes = { 200, 299 }, .moreCodes = {},
      .decoder = { "SubQY4", "SUBQY4", "SUBQY4", "SubQY4", false, "QY4" },
      .gpib = { true, '\n', T10s, false, 1023, 200, 0,   200,                 E::AddressListen, R::ErrorQuery,  true,  true },
      .link = {
          .pollModbus = { M::Rs232, M::ModbusTcp }, .pollAscii = kConverterAscii,
          .writeModbus = { M::Rs232, M::ModbusTcp }, .writeAscii = kConverterAscii,
          .downloadModbus = { M::TcpIp, M::Rs232 }, .downloadAscii = { M::GpibDevice },
          .registerDownload = true } },
    { .id = InterfaceId::QY5, .tag = "QY5", .catalogueName = "Tavrel 5",
      .panelCaption = "Tavrel 5", .valueSeparator = ';',
      .codes = { 300, 399 }, .moreCodes = {},
      .decoder = { "SubQY5", "QY5", "SUBQY5", "SubQY5", false, "QY5" },
      .gpib = { true, '\r', T10s, true,  256,  100, 100, kCloseWaitIsTimeOut, E::AddressListen, R::Nothing,     false, false },
      .link = { .ackWithoutLineEnd = true, .sharedGpibWaitsTimeOut = true } },
    { .id = InterfaceId::W942, .tag = "W942", .catalogueName = "Watlow 942",
      .panelCaption = "Watlow 942", .valueSeparator = ';',
      .codes = { 400, 450 }, .moreCodes = {},
      .decoder = { "SubW942", "SUBW942", "SUBW942", "SubW942", false, "W942" },
      .gpib = { true, '\n', T10s, false, 1023, 100, 0,   200,                 E::ClearDevice,   R::ClearDevice, true,  true },
      .link = {} },
    { .id = InterfaceId::P1460, .tag = "P1460", .catalogueName = "Partlow MIC1460",
      .panelCaption = "PartLow MIC1460", .valueSeparator = ',',
      .codes = { 500, 550 }, .moreCodes = {},
      .decoder = { "SUBP1460", "SUBP1460", "SUBP1460", "SUBP1460:", true, "P1640" },
      .gpib = { true, '\n', T10s, false, 1023, 100, 100, 0,                   E::ClearDevice,   R::ClearDevice, true,  true },
      .link = {
          .pollModbus = { M::Rs232, M::Rs485 }, .pollAscii = kConverterAndShared,
          .writeModbus = { M::Rs232, M::Rs485 }, .writeAscii = kConverterAndShared,
          .downloadModbus = { M::Rs232, M::Rs485 }, .downloadAscii = kConverterAndShared,
          .registerDownload = true,
          .optionFirst = { M::Rs232, M::Rs485 }, .optionSecond = kConverterAndShared,
          .prefixAlternatives = true,
          .writesUnansweredOnTcp = true } },
    { .id = InterfaceId::Y750, .tag = "Y750", .catalogueName = "Yokogawa Pro550/Pro750",
      .panelCaption = "Yokogawa Pro550 / Pro750 ", .valueSeparator = ',',
      .codes = { 600, 699 }, .moreCodes = {},
      .decoder = { "SubY750", "SUBY750", "SUBY750", "SubY750-", true, "Y750" },
      .gpib = { true, '\n', T10s, true,  1023, 200, 100, 200,                 E::AddressListen, R::ClearDevice, true,  true },
      .link = {
          .pollAscii = { M::Rs232, M::Rs485, M::GpibDevice, M::TcpIpConverter, M::GpibConverter, M::Rs232Converter },
          .writeAscii = kEveryMethod,
          .downloadAscii = { M::Rs232, M::Rs485, M::GpibDevice, M::TcpIpConverter, M::GpibConverter, M::Rs232Converter },
          .registerDownload = true,
          .prefixAlternativeList = true,
          .checksCommaAnswers = true,
          .pcLinkOnSerial = true,
          .buildsWriteLists = true,
          // The controller is still busy with a register write when the next command would arrive;
          // a download step that changes the run or the pattern needs it much longer.
          .writePauseMs = 250,
          .downloadHoldPauseMs = 2500,
          .downloadHoldRegisters = "1704,1763,1804",
          .settleAfterWriteMs = 200, .settleAfterWriteOn = { M::GpibDevice, M::GpibConverter, M::SharedGpib },
          .dualChannelAtRunTime = true } },
    { .id = InterfaceId::WF4, .tag = "WF4", .catalogueName = "Watlow F4",
      .panelCaption = "Watlow F4", .valueSeparator = ',',
      .codes = { 700, 799 }, .moreCodes = { 1000, 1200 },
      .decoder = { "SubWF4", "SUBWF4", "SUBWF4", "SubWF4", false, "WF4" },
      .gpib = { true, '\n', T3s,  false, 1023, 200, 0,   200,                 E::AddressListen, R::ErrorQuery,  true,  true },
      .link = {
          .pollModbus = { M::Rs232, M::ModbusTcp }, .pollAscii = kConverterAndShared,
          .writeModbus = { M::Rs232, M::ModbusTcp }, .writeAscii = kConverterAndShared,
          .downloadModbus = { M::Rs232, M::ModbusTcp }, .downloadAscii = kConverterAndShared,
          .registerDownload = true,
          .optionFirst = { M::Rs232, M::ModbusTcp }, .optionSecond = kConverterAndShared,
          .prefixAlternatives = true, .suffixAlternatives = true,
          .writesUnansweredOnTcp = true,
          .buildsWriteLists = true,
          // The controller creates or closes its profile on the prefix and suffix commands and
          // answers late meanwhile.
          .settleAfterSpecialReadMs = 50, .settleAfterProfileListMs = 400,
          .settleListOn = { M::Rs232, M::GpibDevice, M::TcpIpConverter, M::ModbusTcp, M::GpibConverter,
              M::Rs232Converter, M::SharedRs232, M::SharedTcpIp, M::SharedGpib } } },
    { .id = InterfaceId::T4800, .tag = "T4800", .catalogueName = "Thermotron 4800",
      .panelCaption = "Thermotron 4800", .valueSeparator = ';',
      .codes = { 800, 850 }, .moreCodes = {},
      .decoder = { "SUBT4800", "SUBT4800", "SUBT4800", "SUBT4800", false, "T4800" },
      .gpib = { true, '\n', T10s, false, 256,  100, 200, 200,                 E::ClearDevice,   R::ClearDevice, true,  true },
      .link = {} },
};
// clang-format on

const ControllerModel kUnknownModel { .id = InterfaceId::General,
    .tag = "",
    .catalogueName = "",
    .panelCaption = "",
    .valueSeparator = ';',
    .codes = {},
    .moreCodes = {},
    .decoder = { nullptr, "", "", "", false, "" },
    .gpib = kNoGpib,
    .link = {} };

const CommMethodInfo kMethods[] = {
    { M::TcpIp, "TCP/IP", PortSharing::Direct, true },
    { M::Rs232, "RS-232", PortSharing::Direct, true },
    { M::Rs485, "RS-485", PortSharing::Direct, true },
    { M::GpibDevice, "GPIB Device", PortSharing::OwnDriver, false },
    { M::TcpIpConverter, "TCP/IP", PortSharing::Direct, true },
    { M::ModbusTcp, "Modbus TCP", PortSharing::Direct, true },
    { M::GpibConverter, "GPIB Device", PortSharing::OwnDriver, false },
    { M::Rs232Converter, "RS-232", PortSharing::Direct, true },
    { M::GpibCard, "GPIB Card", PortSharing::None, true },
    { M::SharedRs232, "Shared RS-232", PortSharing::Shared, true },
    { M::SharedTcpIp, "Shared TCP/IP", PortSharing::Shared, true },
    { M::SharedGpib, "Shared GPIB Device", PortSharing::Shared, true },
};

} // namespace

QString ControllerModel::ErrorSource(int code) const
{
    const QString source = QString::fromLatin1(decoder.errorSource);
    return decoder.errorSourceAddsCode ? source + QString::number(code) : source;
}

std::span<const ControllerModel> ControllerModelRows()
{
    return kModels;
}

const ControllerModel *FindControllerModel(qint32 interfaceId)
{
    for (const ControllerModel &m : kModels)
        if (m.interfaceId() == interfaceId)
            return &m;
    return nullptr;
}

const ControllerModel &FControllerModel(qint32 interfaceId)
{
    const ControllerModel *m = FindControllerModel(interfaceId);
    return m ? *m : kUnknownModel;
}

const ControllerModel *FModelOfDataCode(int code)
{
    for (const ControllerModel &m : kModels)
        if (m.ownsCode(code))
            return &m;
    return nullptr;
}

std::span<const CommMethodInfo> CommMethodRows()
{
    return kMethods;
}

const CommMethodInfo *FindCommMethod(qint32 commMethodId)
{
    for (const CommMethodInfo &m : kMethods)
        if (m.commMethodId() == commMethodId)
            return &m;
    return nullptr;
}
