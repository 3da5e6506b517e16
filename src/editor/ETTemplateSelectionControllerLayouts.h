#pragma once

#include "ETTemplateSelectionController.h"

// The layout chooser. Its combo box offers the picture counts of the
// product's layouts ("2 Bilder pro Seite") and filters the list by the one
// chosen; on cover pages it shows the cover bindings found, disabled.
class ETTemplateSelectionControllerLayouts : public ETTemplateSelectionController
{
    Q_OBJECT

public:
    static ETTemplateSelectionControllerLayouts* instance();

    int categoryKind() const override { return 5; }
    void updatePageType(uint pageType) override { setPageType(pageType); }
    // "1 Bild pro Seite", "n Bilder pro Seite".
    static QString countText(int count);
    // The entries of a picture-count chooser for the product's layouts:
    // "Alles anzeigen...", then countText(n) for every n from 1 to 99 that
    // some layout has.
    static QStringList countItems(const ETProductType& type);
    // The count an entry names (the number before its first blank); 0, no
    // filter, for "Alles anzeigen...".
    static int countFromText(const QString& text);

public slots:
    void setComboBoxPurpose(ComboBoxPurpose purpose) override;
    void setPageType(uint pageType) override;
    void activeSubCategoryChanged(const QString& text) override;
    void aboutToShow() override;
    void fillComboBox() override;
    void updateCountImages(const QString& text);
    void updateCoverlist(const QString& text);
    void setIndexTo(int count);

private:
    ETTemplateSelectionControllerLayouts();

    void fillImageCounts();
    void fillCoverList();
};
