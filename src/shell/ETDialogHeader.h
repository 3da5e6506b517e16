#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

// The head bar of dialogs: the top bar's gradient strip as background, an
// optional title picture at the left, a logo at the right and an optional
// help button (F1).
class ETDialogHeader : public QWidget
{
    Q_OBJECT

public:
    // Picture names are relative to the resource folder; an empty title
    // name leaves the title out.
    ETDialogHeader(QWidget* parent, const QString& titleImageName, bool withHelpButton, const QString& logoImageName);
    ~ETDialogHeader() override;

    // The picture of a header label: the loaded picture drawn the
    // appearance's "dialogheader" logo offset lower on a transparent ground
    // that much taller. A missing picture gives a null pixmap.
    static QPixmap headerPicture(const QString& imageName);

    // Where help and the price list are opened (the top bar installs its
    // operations); nothing happens while none is installed.
    static void setHelpLauncher(std::function<void()> launcher);
    static void setPriceListLauncher(std::function<void()> launcher);

public slots:
    void launchHelp();
    void launchPriceList();

private:
    QLabel* createHeaderLabel(const QString& imageName);
};
