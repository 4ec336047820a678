#include "main.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quilmar Velmora"));
    window.resize(1000, 620);
    window.show();
    velmora_app_main(&window);
    return app.exec();
}
