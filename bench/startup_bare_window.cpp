// The floor that start-up is measured against: a bare Qt Widgets window with one label, in the
// same size as the client's first window. bench/startup.sh starts it beside the client.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Quilmar Velmora"));
    label.setWindowTitle(QStringLiteral("Velmora bare window"));
    label.setAlignment(Qt::AlignCenter);
    label.resize(1000, 620);
    label.show();
    return app.exec();
}
