#pragma once

#include <QColor>
#include <QComboBox>
#include <QPointer>
#include <QString>

// The text settings a new empty text takes in the editor: the size last
// chosen (in the text areas' own unit, 57 at start), the family last chosen
// (the application font's family at start), the colour of the text colour
// button (black without one) and of the text box colour button (invalid
// without one); and the tool bar's family and size boxes that show them.
// The editor's controller owns it.
class ETPhotoFunControllerTextSettings
{
public:
    int fontSize() const { return myFontSize; }
    void setFontSize(int size) { myFontSize = size; }
    QString fontFamily() const;
    void setFontFamily(const QString& family) { myFontFamily = family; }
    QColor currentTextColor() const;
    QColor currentTextboxColor() const;

    // The text family and size boxes of the tool bar (kept, not owned).
    void setFamilyBox(QComboBox* box) { myFamilyBox = box; }
    void setSizeBox(QComboBox* box) { mySizeBox = box; }
    QComboBox* familyBox() const { return myFamilyBox; }
    QComboBox* sizeBox() const { return mySizeBox; }

    // The size shown to the user for a stored text size.
    static int shownFontSize(int stored) { return int(stored / 2.36 + 0.5); }

private:
    int myFontSize = 57;
    QString myFontFamily;
    QPointer<QComboBox> myFamilyBox;
    QPointer<QComboBox> mySizeBox;
};
