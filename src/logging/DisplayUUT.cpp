#include "logging/DisplayUUT.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include "platform/TextRules.h"

namespace
{

const char *const kStatusText[] = { "NOR", "OPN", "BAD" };
// &H8080FF and &H80FF80 as the system writes them (BGR).
const QColor kOpenColour(255, 128, 128);
const QColor kBadColour(128, 255, 128);

} // namespace

DisplayUUT::DisplayUUT(QWidget *parent)
    : QWidget(parent)
{
    auto *frame = new QGroupBox(QStringLiteral("UUT Sensor Input Display"), this);
    frame->setObjectName(QStringLiteral("fraUUT"));
    auto *grid = new QGridLayout(frame);
    for (int i = 1; i <= 8; ++i) {
        auto *caption = new QLabel(QString::number(i), frame);
        caption->setObjectName(QStringLiteral("lblCaption%1").arg(i));
        caption->setAlignment(Qt::AlignCenter);
        auto *value = new QLabel(frame);
        value->setObjectName(QStringLiteral("lblUUT%1").arg(i));
        auto *status = new QLabel(frame);
        status->setObjectName(QStringLiteral("lblSTS%1").arg(i));
        for (QLabel *l : { value, status }) {
            l->setAlignment(Qt::AlignCenter);
            l->setFrameStyle(QFrame::Box | QFrame::Plain);
            l->setMinimumWidth(52);
        }
        status->setAutoFillBackground(true);
        grid->addWidget(caption, 0, i - 1);
        grid->addWidget(value, 1, i - 1);
        grid->addWidget(status, 2, i - 1);
        m_value[static_cast<size_t>(i - 1)] = value;
        m_status[static_cast<size_t>(i - 1)] = status;
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    ResetVals();
}

void DisplayUUT::paintStatus(QLabel *label, const QColor &background)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Window, background);
    label->setPalette(p);
}

void DisplayUUT::ResetVals()
{
    const QColor face = palette().color(QPalette::Button);
    for (size_t i = 0; i < 8; ++i) {
        m_value[i]->clear();
        m_status[i]->clear();
        paintStatus(m_status[i], face);
    }
    m_strSensorCSV.clear();
}

void DisplayUUT::SetVals(const QString &strNewVals)
{
    if (strNewVals.isEmpty())
        return;
    const QStringList fields = strNewVals.split(u',');
    if (fields.size() != 8)
        return;
    m_strSensorCSV = strNewVals;
    const QColor face = palette().color(QPalette::Button);
    for (size_t i = 0; i < 8; ++i) {
        m_value[i]->setText(fields[static_cast<qsizetype>(i)]);
        // A field that is not a number reads as 0.
        const double v = Val(fields[static_cast<qsizetype>(i)]);
        int status = 0;
        if (v >= m_lngOpenLimit) {
            status = 1;
            paintStatus(m_status[i], kOpenColour);
        } else if (v > m_lngBadLimit) {
            paintStatus(m_status[i], face);
        } else {
            status = 2;
            paintStatus(m_status[i], kBadColour);
        }
        m_status[i]->setText(QLatin1String(kStatusText[status]));
    }
}

void DisplayUUT::setUOpen_Sensor_Limit(float vNewValue)
{
    m_lngOpenLimit = static_cast<qint32>(RoundHalfEvenToInt(vNewValue));
}

void DisplayUUT::setUBad_Read_Limit(float vNewValue)
{
    m_lngBadLimit = static_cast<qint32>(RoundHalfEvenToInt(vNewValue));
}
