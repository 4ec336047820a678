#include "modules/loginPage/layouts/VelmoraDesktopScrollableForm.h"

#include "toolkit/FocusTools.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

VelmoraDesktopScrollableForm::VelmoraDesktopScrollableForm(QWidget* form, int maxWidth, QWidget* parent)
    : QScrollArea(parent), m_form(form), m_content(new QWidget), m_maxWidth(maxWidth)
{
    setFrameShape(QFrame::NoFrame);
    // Tab goes from field to field: the area around them is no stop of its own (it would take a
    // key press and show nothing). A field reached by Tab is scrolled into sight all the same.
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    m_content->setObjectName(QStringLiteral("velmoraScrollableFormContent"));
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(32, 8, 32, 32);
    // The form is centred between stretches rather than by alignment: a column lays an aligned
    // item out at the height its text takes at the column's whole width, so a wrapped text in
    // the narrower form lost its last line's foot (or a whole line in a tall script).
    auto* centred = new QHBoxLayout;
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addStretch(1);
    centred->addWidget(form);
    centred->addStretch(1);
    column->addStretch(1);
    column->addLayout(centred);
    column->addStretch(1);
    setWidget(m_content);
    // A window resized while a field has the keyboard keeps that field in sight.
    toolkit::keepFocusInView(this);
    viewport()->setAutoFillBackground(false);
    m_content->setAutoFillBackground(false);
}

void VelmoraDesktopScrollableForm::resizeEvent(QResizeEvent* event)
{
    const QSize area = event->size();
    m_form->setFixedWidth(formWidthFor(area.width(), m_maxWidth));
    m_content->setMinimumHeight(minContentHeightFor(area.height()) + 8 + 32);
    QScrollArea::resizeEvent(event);
}
