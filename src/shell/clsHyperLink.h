#pragma once
// Makes a label a web link: underlined, in the link colour, with the hand pointer over it. A click
// hands the label's address to the desktop's browser and reports the result; an address that opened
// turns the label to the visited colour.
#include <QColor>
#include <QObject>

class QLabel;

class clsHyperLink : public QObject
{
    Q_OBJECT
public:
    // Results reported by ClickErr, read as the old shell-open results: above 32 the address opened.
    static constexpr double kOpened = 42;
    static constexpr double kNotAWebAddress = 2;
    static constexpr double kNoBrowser = 31;

    explicit clsHyperLink(QObject *parent = nullptr);

    QColor LinkColor = Qt::blue;
    QColor VisitedColor = Qt::red;

    void CreateHyper(QLabel *obj);
    QLabel *Target() const { return mlblTarget; }
    // Opens the label's address, as a click on it does.
    void Click();

signals:
    void ClickErr(double result);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SetColor(const QColor &c);
    QLabel *mlblTarget = nullptr;
};
