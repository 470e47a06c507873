#include "logging/LogRecord.h"

#include "core/ControllerModels.h"
#include "logging/LogColumnSource.h"
#include "logging/ValueText.h"
#include "platform/TextRules.h"

namespace
{

const QString kFixedNames = QStringLiteral("CH1Act,CH1Setp,CH1Heat,CH1Cool,CH2Act,CH2Setp,CH2Hum,CH2DeHum,");

QString sensorNames()
{
    QString s;
    for (int m = 1; m <= 8; ++m)
        for (int n = 1; n <= 8; ++n)
            s += QStringLiteral("S%1%2,").arg(m).arg(n);
    return s;
}

QString noSensorValues()
{
    QString s = QLatin1String(kNoSensorValue);
    for (int i = 1; i < 8; ++i)
        s += u',' + QLatin1String(kNoSensorValue);
    return s;
}

} // namespace

bool FBuildLogRecord(const LogRecordInput &in, QString &values, QString &names)
{
    QString v;
    for (qint32 code : in.codes) {
        if (code == kNoValueCode) {
            v += QStringLiteral("-255,");
            continue;
        }
        // A value the decoder has not written yet (or garbage) cannot be logged as a number.
        const std::optional<float> f = SingleOfText(in.dataText ? in.dataText(code) : QString());
        if (!f)
            return false;
        v += NumberText(*f, 7) + u',';
    }
    QString n = kFixedNames;
    if (IsModel(in.interfaceId, InterfaceId::QY5)) {
        for (size_t m = 0; m < 8; ++m) {
            // An installed module without a reading yet logs as one that is absent, so that one late
            // module does not stop every row.
            const bool reading = in.uutInstalled[m] && !in.uutSensors[m].isEmpty();
            v += reading ? in.uutSensors[m] : noSensorValues();
            v += u',';
        }
        n += sensorNames();
    }
    bool sourcesOk = true;
    for (LogColumnSource *s : in.extraSources) {
        // A source adds no separator after its last column; the next one needs it.
        if (!v.endsWith(u','))
            v += u',';
        if (!n.endsWith(u','))
            n += u',';
        sourcesOk = s->AppendLogData(v, n) && sourcesOk;
    }
    // The row ends without a separator: each item names a column.
    if (v.endsWith(u','))
        v.chop(1);
    if (n.endsWith(u','))
        n.chop(1);
    if (!sourcesOk || v.count(u',') != n.count(u','))
        return false;
    values = v;
    names = n;
    return true;
}
