#pragma once

#include <QString>

class ETImageList;
class ETPhotoFunController;
class QMimeData;

// The editor's clipboard: copying the selected texts (as HTML; the selected
// part of a text being typed), pictures and cliparts, each with its frame;
// cutting them (the selection of a text being typed, else the areas cleared
// or deleted); pasting pictures into the current frame and texts into the
// current text, else a new frame of the copied frame's size; and the HTML
// the editor accepts from the clipboard. The editor's controller owns it.
class ETPhotoFunControllerClipboard
{
public:
    explicit ETPhotoFunControllerClipboard(ETPhotoFunController& editor);

    void copy();
    void cut();
    void paste();
    // Pasted HTML as the editor accepts it: no pictures, headings, known font
    // families, background pictures or CSS addresses.
    static QString cleanPastedHtml(QString html);

private:
    // The pictures into the current frame, when it is a picture frame.
    void pastePictures(const ETImageList& pictures);
    // A copied frame (picture, text, clipart) as a new frame of its size at
    // its place on the shown page, unless the current frame takes its content;
    // false when the clipboard holds no such frame.
    bool pasteFrame(const QMimeData* data, const ETImageList& pictures);

    ETPhotoFunController& myEditor;
};
