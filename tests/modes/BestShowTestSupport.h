// Set-up shared by the photo viewer's tests: the widgets the viewer's page
// hands to the controller, connected as the page connects them, picture
// files written into private folders, and a program context whose current
// mode the test chooses.
#pragma once

#include "ETActionContext.h"
#include "ETBestShowController.h"
#include "ETIconSizeSlider.h"
#include "ETImageLabelCutout.h"
#include "ETImageLoader.h"
#include "ETItemRegistry.h"
#include "ETPlatformIndependent.h"
#include "ETPutIntoCartButton.h"
#include "ETRatingEdit.h"
#include "ETSlider.h"
#include "ZelkTest.h"

#include <QButtonGroup>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QWidget>

#include <memory>

namespace BestShowTest {

// The current program mode's controller as the test sets it.
class ModeContext : public ETActionContext
{
public:
    ETController* controller = nullptr;
    ETController* currentController() const override { return controller; }
};

// The viewer page's widgets, handed to the controller and connected to it
// while the object lives.
class Page
{
public:
    Page()
        : root(std::make_unique<QWidget>())
    {
        nameLabel = new QLabel(root.get());
        resolutionLabel = new QLabel(root.get());
        headingLabel = new QLabel(root.get());
        dateLabel = new QLabel(root.get());
        descriptionEdit = new QLineEdit(root.get());
        ratingEdit = new ETRatingEdit(root.get());
        newKeywordEdit = new QLineEdit(root.get());
        addKeywordButton = new QPushButton(QStringLiteral(" + "), root.get());
        removeKeywordButton = new QPushButton(QStringLiteral(" - "), root.get());
        // 0.00 to 2.00, neutral 1.00 at position 0.
        brightness = new ETSlider(-100, 100, Qt::Horizontal, root.get(), 100.0, 1.0, 2);
        contrast = new ETSlider(-100, 100, Qt::Horizontal, root.get(), 100.0, 1.0, 2);
        saturation = new ETSlider(-100, 100, Qt::Horizontal, root.get(), 100.0, 1.0, 2);
        hue = new ETSlider(0, 360, Qt::Horizontal, root.get());
        tint = new ETSlider(0, 100, Qt::Horizontal, root.get());
        auto* ratios = new QButtonGroup(root.get());
        ratio2by3 = new QRadioButton(root.get());
        ratio3by4 = new QRadioButton(root.get());
        freeCrop = new QRadioButton(root.get());
        ratios->addButton(ratio2by3);
        ratios->addButton(ratio3by4);
        ratios->addButton(freeCrop);
        imageLabel = new ETImageLabelCutout(root.get(), QSize(600, 500), 0, true);
        imageLabel->resize(600, 500);
        zoomSlider = new ETIconSizeSlider(root.get(), 100, 400, 10, 100);
        cartButton = new ETPutIntoCartButton(root.get());
        keywords = new QStringListModel(root.get());
        keywordSelection = new QItemSelectionModel(keywords, root.get());

        ETBestShowController* viewer = ETBestShowController::instance();
        ETBestShowController::Widgets widgets;
        widgets.nameLabel = nameLabel;
        widgets.resolutionLabel = resolutionLabel;
        widgets.headingLabel = headingLabel;
        widgets.dateLabel = dateLabel;
        widgets.descriptionEdit = descriptionEdit;
        widgets.ratingEdit = ratingEdit;
        widgets.newKeywordEdit = newKeywordEdit;
        widgets.addKeywordButton = addKeywordButton;
        widgets.removeKeywordButton = removeKeywordButton;
        widgets.brightnessSlider = brightness;
        widgets.contrastSlider = contrast;
        widgets.saturationSlider = saturation;
        widgets.hueSlider = hue;
        widgets.tintSlider = tint;
        widgets.ratio2by3Radio = ratio2by3;
        widgets.ratio3by4Radio = ratio3by4;
        widgets.freeCropRadio = freeCrop;
        widgets.imageLabel = imageLabel;
        widgets.zoomSlider = zoomSlider;
        viewer->setWidgets(widgets);
        viewer->setKeywordModel(keywords);
        viewer->setKeywordSelectionModel(keywordSelection);

        QWidget* context = root.get();
        QObject::connect(viewer, &ETBestShowController::imageChanged, context,
                         [this](const QImage& image) { imageLabel->setImage(image); });
        QObject::connect(viewer, &ETBestShowController::imageInBook, imageLabel, &ETImageLabelCutout::setInBook);
        QObject::connect(viewer, &ETBestShowController::setRating, ratingEdit, &ETRatingEdit::setRating);
        QObject::connect(ratingEdit, &ETRatingEdit::ratingChanged, viewer, &ETBestShowController::ratingChangedByUser);
        QObject::connect(descriptionEdit, &QLineEdit::textChanged, viewer, &ETBestShowController::setTitle);
        QObject::connect(newKeywordEdit, &QLineEdit::textChanged, viewer,
                         &ETBestShowController::toggleKeywordButtons);
        QObject::connect(viewer, &ETBestShowController::clearKeywordLine, newKeywordEdit, &QLineEdit::clear);
        QObject::connect(viewer, &ETBestShowController::numberOfOrderdCopiesChanged, cartButton,
                         &ETPutIntoCartButton::setCount);
        QObject::connect(viewer, &ETBestShowController::zoomFactorChanged, zoomSlider, &ETIconSizeSlider::setValue);
    }

    ~Page()
    {
        ETBestShowController* viewer = ETBestShowController::instance();
        QObject::disconnect(viewer, nullptr, root.get(), nullptr);
        viewer->setWidgets({});
        viewer->setKeywordModel(nullptr);
        viewer->setKeywordSelectionModel(nullptr);
        // The widgets go with the root.
    }

    std::unique_ptr<QWidget> root;
    QLabel* nameLabel;
    QLabel* resolutionLabel;
    QLabel* headingLabel;
    QLabel* dateLabel;
    QLineEdit* descriptionEdit;
    ETRatingEdit* ratingEdit;
    QLineEdit* newKeywordEdit;
    QPushButton* addKeywordButton;
    QPushButton* removeKeywordButton;
    ETSlider* brightness;
    ETSlider* contrast;
    ETSlider* saturation;
    ETSlider* hue;
    ETSlider* tint;
    QRadioButton* ratio2by3;
    QRadioButton* ratio3by4;
    QRadioButton* freeCrop;
    ETImageLabelCutout* imageLabel;
    ETIconSizeSlider* zoomSlider;
    ETPutIntoCartButton* cartButton;
    QStringListModel* keywords;
    QItemSelectionModel* keywordSelection;
};

// Writes the picture into the folder and answers the registry's picture of
// the file; null when it could not be written.
inline ETImage* writePicture(const QString& folder, const QString& name, const QImage& image)
{
    const QString path = folder + QLatin1Char('/') + name;
    const QByteArray format = name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ? "PNG" : "JPG";
    if (!image.save(path, format.constData(), 100))
        return nullptr;
    return ETItemRegistry::instance()->imageForFile(QFileInfo(path));
}

// A picture of a plain colour.
inline QImage plainPicture(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The viewer's services for a test run on the program's own resources (no
// writable copy), its actions answered by the context; false when the
// resources could not be used.
inline bool setUpViewerOnProgramResources(ModeContext* context)
{
    ETImageLoader::installServices();
    if (!ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir()))
        return false;
    ETPlatformIndependent::instance()->setUseWriteableResourceDir(false);
    ETActionContext::install(context);
    return true;
}

} // namespace BestShowTest
