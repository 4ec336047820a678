#pragma once

#include <QWidget>

// "Software information": the privacy policy and the user agreement (opened in the browser) and
// the contact page.
class SoftwareInformationView : public QWidget {
    Q_OBJECT
public:
    explicit SoftwareInformationView(QWidget* parent = nullptr);
};
