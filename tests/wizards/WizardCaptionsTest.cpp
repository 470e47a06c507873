// Every input, list and button of the three wizard windows carries, as its accessible name, the text
// the operator sees beside it: screen readers and GUI automation can tell each of them apart.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMap>

#include "PortWizardFixture.h"
#include "wizards/frmAddChamberWiz.h"
#include "wizards/frmAddPortWiz.h"
#include "wizards/frmAutoLoadWiz.h"

namespace
{

// The accessible name of every input, list and button below root, by object name.
QMap<QString, QString> Names(QWidget *root)
{
    QMap<QString, QString> names;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        // A list's header and a combo box's drop-down are parts of their control, named with it.
        const bool part = qobject_cast<QHeaderView *>(w) || qobject_cast<QComboBox *>(w->parentWidget())
            || (w->parentWidget() && qobject_cast<QComboBox *>(w->parentWidget()->parentWidget()));
        const bool control = qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractItemView *>(w)
            || qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w);
        if (!control || part)
            continue;
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        QString name = a ? a->text(QAccessible::Name) : QString();
        if (name.isEmpty())
            name = w->accessibleName();
        const QString key = w->objectName().isEmpty()
            ? QStringLiteral("%1#%2").arg(QString::fromLatin1(w->metaObject()->className())).arg(names.size())
            : w->objectName();
        names.insert(key, name.simplified());
    }
    return names;
}

// Every control has a name, and no two controls of a window share one.
void ExpectNamedApart(QWidget *root, const char *window)
{
    const QMap<QString, QString> names = Names(root);
    ASSERT_FALSE(names.isEmpty()) << window;
    QMap<QString, QString> owner;
    for (auto it = names.begin(); it != names.end(); ++it) {
        EXPECT_FALSE(it.value().isEmpty()) << window << ": " << it.key().toStdString() << " has no name";
        if (it.value().isEmpty())
            continue;
        EXPECT_FALSE(owner.contains(it.value()))
            << window << ": " << it.key().toStdString() << " and " << owner.value(it.value()).toStdString()
            << " are both named \"" << it.value().toStdString() << '"';
        owner.insert(it.value(), it.key());
    }
}

} // namespace

TEST(WizardCaptions, chamberWizardNamesItsBoxesAndListsByTheirCaptions)
{
    frmAddChamberWiz w;
    const QMap<QString, QString> names = Names(&w);
    EXPECT_EQ(names.value(QStringLiteral("txtChamber_1")), QStringLiteral("Chamber Name"));
    EXPECT_EQ(names.value(QStringLiteral("txtChamber_2")), QStringLiteral("Description"));
    EXPECT_EQ(names.value(QStringLiteral("txtChamber_3")), QStringLiteral("Chamber Address"));
    EXPECT_EQ(names.value(kChamberList), QStringLiteral("Currently Defined Chambers"));
    EXPECT_EQ(names.value(kControllers), QStringLiteral("Supported Controller List"));
    EXPECT_EQ(names.value(kPorts), QStringLiteral("Defined Port List"));
    ExpectNamedApart(&w, "chamber wizard");
}

TEST(WizardCaptions, portWizardNamesItsAddressBoxListsAndOptionButtons)
{
    frmAddPortWiz w(std::make_shared<FixedProbe>());
    const QMap<QString, QString> names = Names(&w);
    EXPECT_EQ(names.value(QStringLiteral("txtTCPIP_2")), QStringLiteral("IP Address"));
    EXPECT_EQ(names.value(kPwComPorts), QStringLiteral("Com Port List"));
    EXPECT_EQ(names.value(kPwMethods), QStringLiteral("Communication Methods List"));
    ExpectNamedApart(&w, "port wizard");
}

TEST(WizardCaptions, autoLoadWizardNamesItsList)
{
    frmAutoLoadWiz w;
    EXPECT_EQ(
        Names(&w).value(QStringLiteral("lvwChamberList")), QStringLiteral("Currently Defined Chambers"));
    ExpectNamedApart(&w, "auto-load wizard");
}
