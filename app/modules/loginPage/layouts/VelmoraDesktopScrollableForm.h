#pragma once

#include <QScrollArea>

// The form column of a wide account layout: a vertical scroll area with 32 left and right, 8 above
// and 32 below; the form is centred, at most `maxWidth` wide (and at most the width less 64), and
// a form shorter than the area less 40 is centred vertically.
class VelmoraDesktopScrollableForm : public QScrollArea {
    Q_OBJECT
public:
    VelmoraDesktopScrollableForm(QWidget* form, int maxWidth, QWidget* parent = nullptr);
    QWidget* form() const { return m_form; }

    static int formWidthFor(int availableWidth, int maxWidth) { return qMax(0, qMin(maxWidth, availableWidth - 64)); }
    static int minContentHeightFor(int availableHeight) { return qMax(0, availableHeight - 40); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_form;
    QWidget* m_content;
    int m_maxWidth;
};
