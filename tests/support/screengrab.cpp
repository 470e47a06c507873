// Saves a picture of the whole X screen as a PNG file: mervane32-screengrab <file.png>. Used by the
// screenshot script, which runs the program on a virtual display.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mervane32-screengrab <file.png>\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) {
        std::fprintf(stderr, "no screen\n");
        return 1;
    }
    const QPixmap shot = screen->grabWindow(0);
    if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "could not grab or save the screen\n");
        return 1;
    }
    std::printf("%dx%d\n", shot.width(), shot.height());
    return 0;
}
