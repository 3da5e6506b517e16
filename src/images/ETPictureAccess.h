// What the picture lists, the left side and the editor ask of the program
// parts above them: the photo viewer, which shows pictures and in which a
// picture is edited; the online picture search; and the download of an
// online picture. The composition root installs the program's access (tests
// through their shared set-up); until one is installed nothing is shown,
// nothing is edited, no search opens and nothing is downloaded.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

class ETImage;

class ETPictureAccess
{
public:
    virtual ~ETPictureAccess();

    // Shows the pictures in the photo viewer, from the start picture (null:
    // the first), with the viewer's feature bits.
    virtual void showInViewer(int features, const QList<ETImage*>& pictures, ETImage* start);
    // Shows the picture in the photo viewer for editing; the edited image,
    // or a null image when the user changed nothing.
    virtual QImage editPicture(ETImage* picture);
    // Opens the online picture search, starting from the picture (may be
    // null).
    virtual void openOnlineSearch(ETImage* picture);
    // Downloads the address into the file; true when the file was written.
    virtual bool downloadFile(const QString& url, const QString& file);

    // The installed access, or the one that does none of it.
    static ETPictureAccess* instance();
    // Installs the access (not owned; it must outlive its use); null
    // restores the one that does nothing.
    static void install(ETPictureAccess* access);
};
