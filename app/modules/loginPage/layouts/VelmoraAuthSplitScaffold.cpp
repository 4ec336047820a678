/*
 * Paints a plain white ground by filling its own background and gives the body the whole area
 * through a layout without margins.
 */
#include "modules/loginPage/layouts/VelmoraAuthSplitScaffold.h"

#include <QVBoxLayout>

VelmoraAuthSplitScaffold::VelmoraAuthSplitScaffold(QWidget* body, QWidget* parent) : QWidget(parent), m_body(body)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(body);
}
