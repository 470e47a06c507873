// The alert-server client's own rules: the shape check of an alert, sending while the link is off,
// the server's reports, and the status window's texts and heartbeat.
#include "AlertClientFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QLabel>
#include <QMdiArea>

#include "alarms/OvelinClient.h"
#include "alarms/OvelinLink.h"
#include "alarms/frmAlertStatus.h"
#include "coreui/MainWindowServices.h"

namespace
{
const QString kGood
    = QStringLiteral("57|7;Oven;Humidity cabinet;On;Tavrel 5;Temp/Humidity;Running;Enabled|2003;"
                     "High Limit Alarm|85.0;86.2;40;0|50.0;49.5;10;0|5006|03/04/2026 10:00:00 AM");

QString Replace(QString text, int section, const QString &value)
{
    QStringList s = text.split(u'|');
    if (section < s.size())
        s[section] = value;
    return s.join(u'|');
}
} // namespace

TEST(AlertShape, sectionAndFieldCounts)
{
    struct Case {
        const char *what;
        QString text;
        bool ok;
    } cases[] = {
        { "the full shape", kGood, true },
        { "nine fields in the second section", Replace(kGood, 1, QStringLiteral("1;2;3;4;5;6;7;8;9")),
            false },
        { "two fields in the last section", Replace(kGood, 6, QStringLiteral("a;b")), false },
        { "an empty section counts as no field", Replace(kGood, 5, QString()), false },
        { "six sections", kGood.section(u'|', 0, 5), false },
        { "eight sections", kGood + QStringLiteral("|x"), false },
        { "three fields in the third section", Replace(kGood, 2, QStringLiteral("1;2;3")), false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(OvelinClient::FAlertShapeOk(c.text), c.ok) << c.what;
}

TEST_F(AlertClientFixture, corruptTextIsLoggedAndEmptyTextIsRefusedQuietly)
{
    EXPECT_FALSE(OvelinClient::FCheckAlertMsg(QString()));
    EXPECT_TRUE(statusLine.messages.isEmpty());
    EXPECT_TRUE(errorLog().isEmpty());

    const QString bad = Replace(kGood, 1, QStringLiteral("1;2"));
    EXPECT_FALSE(OvelinClient::FCheckAlertMsg(bad));
    EXPECT_EQ(statusLine.messages, QStringList { QStringLiteral("Alert Message Corruption ") });
    EXPECT_TRUE(errorLog().contains(QStringLiteral("Alert Message Corruption, ") + bad));
    EXPECT_TRUE(OvelinClient::FCheckAlertMsg(kGood));
}

TEST_F(AlertClientFixture, sendingNeedsBothTheFlagAndTheCheckMark)
{
    OvelinClient client(QDBusConnection(QStringLiteral("none")));
    QAction item(QStringLiteral("Start Ovelin"));
    item.setCheckable(true);
    // The menu entry becomes the client's through a click; an unreachable server ends in the error
    // path, which leaves the link off.
    client.StartClick(&item);
    EXPECT_FALSE(GB_blnAlertServerOn);
    EXPECT_FALSE(item.isChecked());
    EXPECT_TRUE(statusLine.messages.value(0).startsWith(
        QStringLiteral("There was an Ovelin Error ... , Error: 429")));
    EXPECT_TRUE(
        statusLine.messages.value(1).startsWith(QStringLiteral("Ovelin Stopped due to this error, 429: ")));
    statusLine.messages.clear();

    GB_blnAlertServerOn = true; // flag set, check mark off
    EXPECT_EQ(client.FSendAlertResult(kGood), OvelinClient::SendResult::NotSent);
    EXPECT_EQ(statusLine.messages, QStringList { QStringLiteral("Ovelin is disabled  ... ") });
}

TEST(AlertStatusWindow, senderTextsAndHeartbeat)
{
    EXPECT_FALSE(frmAlertStatus::FStartMonitor(nullptr));
    ASSERT_TRUE(frmAlertStatus::Current());
    EXPECT_EQ(frmAlertStatus::Current()->StatusText(0), QStringLiteral("Not Started"));

    OvelinLink link(QDBusConnection(QStringLiteral("none")));
    ASSERT_TRUE(frmAlertStatus::FStartMonitor(&link));
    frmAlertStatus *w = frmAlertStatus::Current();
    EXPECT_EQ(w->StatusText(0), QStringLiteral("Started"));
    EXPECT_TRUE(w->LampGreen());
    OvelinLink other(QDBusConnection(QStringLiteral("none")));
    EXPECT_FALSE(frmAlertStatus::FStartMonitor(&other)) << "a bound server with a beat is kept";

    emit link.ServerStatus(false, 1, 4);
    EXPECT_EQ(w->StatusText(1), QStringLiteral("IDLE"));
    EXPECT_EQ(w->StatusText(2), QStringLiteral("SENDING"));
    EXPECT_EQ(w->StatusText(3), QStringLiteral("FAIL"));
    EXPECT_FALSE(w->LampGreen());
    emit other.ServerStatus(true, 3, 3);
    EXPECT_EQ(w->StatusText(1), QStringLiteral("IDLE")) << "only the bound server's events count";
    emit link.ServerStatus(true, 3, 2);
    EXPECT_EQ(w->StatusText(1), QStringLiteral("BUSY"));
    EXPECT_EQ(w->StatusText(2), QStringLiteral("SUCCESS"));
    EXPECT_EQ(w->StatusText(3), QString());

    w->tmrKABeatCheck_Timer(); // the start's beat and the pair's turn to green
    EXPECT_EQ(w->StatusText(0), QStringLiteral("Started"));
    emit link.ServerStatus(false, 0, 0); // turns the lamp red: no beat
    w->tmrKABeatCheck_Timer();
    EXPECT_EQ(w->StatusText(0), QStringLiteral("Stopped - Error"));
    emit link.ServerStatus(false, 0, 0);
    w->tmrKABeatCheck_Timer();
    EXPECT_EQ(w->StatusText(0), QStringLiteral("Started"));

    frmAlertStatus::PCloseMonitor();
    EXPECT_FALSE(frmAlertStatus::Current());
}

TEST(AlertStatusWindow, controlsStretchWithTheWindowAndFontsStay)
{
    frmAlertStatus::FStartMonitor(nullptr);
    frmAlertStatus *w = frmAlertStatus::Current();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->size(), w->sizeHint());
    EXPECT_GE(w->width(), 198);
    w->show();
    auto *verdict = w->findChild<QLabel *>(QStringLiteral("lblAlertSts0"));
    auto *title = w->findChild<QLabel *>(QStringLiteral("lblTitle"));
    ASSERT_TRUE(verdict && title);
    QCoreApplication::processEvents();
    const QSize small = verdict->size();
    const qreal points = verdict->font().pointSizeF();
    EXPECT_GE(verdict->width(), verdict->fontMetrics().horizontalAdvance(QStringLiteral("Stopped - Error")))
        << "the longest verdict fits";
    w->resize(w->size() * 2);
    QCoreApplication::processEvents();
    EXPECT_GT(verdict->width(), small.width());
    EXPECT_GT(verdict->height(), small.height());
    EXPECT_EQ(verdict->font().pointSizeF(), points);
    EXPECT_EQ(title->pos(), QPoint(0, 0));
    EXPECT_EQ(title->width(), w->width());
    // Disabled so that it takes no input, it still draws its captions as enabled.
    auto *caption = w->findChild<QLabel *>(QStringLiteral("lblDisplay1"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->palette().color(QPalette::Disabled, QPalette::WindowText),
        caption->palette().color(QPalette::Active, QPalette::WindowText));
    frmAlertStatus::PCloseMonitor();

    // In the main window's area: the frame fits around the window at its size, top right.
    struct Mdi : MainWindowServices {
        void PShowStatusMsg(const QString &, bool) override { }
        QMdiArea *MdiArea() const override { return area.get(); }
        std::unique_ptr<QMdiArea> area = std::make_unique<QMdiArea>();
    } host;
    host.area->resize(800, 600);
    host.area->show();
    SetMainWindowServices(&host);
    frmAlertStatus::FStartMonitor(nullptr);
    w = frmAlertStatus::Current();
    ASSERT_TRUE(w);
    w->parentWidget()->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->size(), w->sizeHint());
    EXPECT_EQ(w->parentWidget()->geometry().right(), host.area->viewport()->width() - 1);
    frmAlertStatus::PCloseMonitor();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetMainWindowServices(nullptr);
}
