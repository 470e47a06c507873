#pragma once
// A caption the operator clicks to act (a controller's mode shown as a lit caption, "RST", "HLD") that
// the keyboard reaches as well. It stays a label to the mouse: the window still takes its clicks as
// before, and a click leaves the focus where it was. To the keyboard it is a button: a Tab stop that
// shows the focus, where Space and Return act as the click does; a screen reader reads it as a button
// named by its shown text, and its press action acts as the click does.
#include <QLabel>

class LabelButton : public QLabel
{
    Q_OBJECT
public:
    explicit LabelButton(const QString &text, QWidget *parent = nullptr);

    // What Space, Return and a screen reader's press do: tells `activated` while the label is enabled.
    void Press();

signals:
    // The keyboard's or a screen reader's press: the window acts as for a click.
    void activated();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
