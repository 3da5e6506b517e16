#pragma once

#include "ui_framePositionDialog.h"

#include <QDialog>
#include <QSizeF>

class QGraphicsScene;

// "Rahmen positionieren": moves, turns, resizes and zooms all selected
// frames of the current spread by numbers. The dialog only collects the
// choices; after acceptance the caller reads the result fields and turns
// them into editing steps. Lengths are in centimetres (the caller multiplies
// them by 100 to get tenths of a millimetre).
class ETFramePositionDialog : public QDialog, public Ui::framePositionDialog
{
    Q_OBJECT

public:
    enum positionModeType {
        keepPosition = 0,
        uniformMovement = 1,
        alignLeftToVertical = 2,
        alignRightToVertical = 3,
        alignCenterToHorizontal = 4,
        alignCenterToVertical = 5,
        alignTopToHorizontal = 6,
        alignBottomToHorizontal = 7
    };
    Q_ENUM(positionModeType)

    // Where the current page lies in its spread.
    enum pagePosition {
        leftPage = 0,
        horizontalMiddlePage = 1,
        rightPage = 2,
        bottomPage = 3,
        topPage = 4,
        verticalMiddlePage = 5
    };
    Q_ENUM(pagePosition)

    explicit ETFramePositionDialog(QWidget* parent = nullptr);
    ~ETFramePositionDialog() override;

    pagePosition currentPagePosition = leftPage;
    // 0 keep, 1 set to rotationAngle, 2 turn by rotationAngle.
    int rotationMode = 0;
    // 0 keep, 1 scale by scaleFactor, 2 absolute size.
    int sizeMode = 0;
    positionModeType positionMode = keepPosition;
    // 0 keep, 1 set zoomFactor.
    int zoomMode = 0;
    // The spread in tenths of a millimetre.
    QSizeF pageSize = QSizeF(-1, -1);
    bool horizontalOrientation = true;
    int rotationAngle = 0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    // From the top edge (modes 4, 6, 7).
    double horizontalLinePosition = 0.0;
    // From the left edge (modes 2, 3, 5).
    double verticalLinePosition = 0.0;
    double absoluteWidth = -1.0;
    double absoluteHeight = -1.0;
    double scaleFactor = 1.0;
    double zoomFactor = 1.0;

public slots:
    void setStackedWidgetAlignCenterToHorizontal(bool enabled);
    void setStackedWidgetAlignCenterToVertical(bool enabled);
    void setStackedWidgetUniformMovement(bool enabled);
    void setStackedWidgetKeepPosition(bool enabled);
    void setStackedWidgetKeepRotation(bool enabled);
    void setStackedWidgetKeepSize(bool enabled);
    void setStackedWidgetSetRotation(bool enabled);
    void setStackedWidgetRotate(bool enabled);
    void setStackedWidgetSetAbsoluteSize(bool enabled);
    void setStackedWidgetScaleSize(bool enabled);
    void setStackedWidgetSetZoom(bool enabled);
    void setStackedWidgetKeepZoom(bool enabled);
    void setPageSize(QSizeF size);
    void setHasHorizontalOrientation(bool horizontal);
    void setPagePosition(ETFramePositionDialog::pagePosition pos);
    void setIsLeftPage();
    void setIsRightPage();
    void setZoomFactor(double zoom);
    // The vertical line (a horizontal coordinate) on the current page.
    void centerHorizontalPosition(bool enabled);
    // The horizontal line (a vertical coordinate) on the current page.
    void centerVerticalPosition(bool enabled);
    void setZoom(bool enabled);
    void keepZoom(bool enabled);
    void accept() override;

private:
    static void lockLineBox(QDoubleSpinBox* box, bool locked);
    void keepWholeDegreesOnStep(QDial* dial);
    void showLinePage(int page, const QRadioButton* centre, QCheckBox* centring, QDoubleSpinBox* line);
    void showRotationPicture(QGraphicsView* view, const QString& name);
    bool horizontalLineModeChecked() const;
    bool verticalLineModeChecked() const;
};
