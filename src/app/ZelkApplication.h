#pragma once

#include <QApplication>

// The program's application object.
class ZelkApplication : public QApplication
{
    Q_OBJECT
public:
    ZelkApplication(int& argc, char** argv);
    ~ZelkApplication() override;
};
