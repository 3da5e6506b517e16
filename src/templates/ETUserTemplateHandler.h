#pragma once

#include "ETPhotoFunPosition.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class ETPhotoFunArea;
class ETPhotoFunPage;
class ETProductType;
class ETTemplate;

// The user's own layouts ("Layout speichern"): makes a layout template of a
// page, appends it to the user-layouts file "000-user-layouts.xml" of the
// writable content folder's "categories", hands it to the template registry
// (in front) and deletes it from the file again. A user layout is any
// template whose description is "Eigenes Layout" in the current language.
// The file is read at the first save or delete of a run and then kept in
// memory; every change is saved at once. GUI thread only.
class ETUserTemplateHandler : public QObject
{
    Q_OBJECT

public:
    static ETUserTemplateHandler* instance();

    // Saves the page as a user layout: appends it to the file and adds the
    // template read back from the written element to the registry.
    void saveUserTemplate(ETPhotoFunPage* page, const ETProductType& type);
    bool isUserTemplate(const ETTemplate* templ) const;
    // Deletes the first element of the template's name from the file; a
    // template that is no user layout is left alone.
    void removeTemplate(const ETTemplate* templ);

    // The layout of the page (null for no page): the areas that lie on the
    // page, at their places on it.
    std::unique_ptr<ETTemplate> createTemplate(ETPhotoFunPage* page, const ETProductType& type) const;
    // Appends the template's element, saves the file, answers the element.
    QDomElement writeTemplate(const ETTemplate* templ);
    // Reads the file unless it is in memory; an unreadable file is set aside
    // and a new document with its root begun.
    void loadDocument();
    // Writes the file; a failure is reported to the user (false).
    bool saveDocument();
    // The path of the user-layouts file.
    static QString userLayoutsFile();
    // The product codes a layout of the type names ("" for photo books).
    static QString productCodes(const ETProductType& type);
    // "imagearea", "freetextarea", "calendararea"; "" for other area types.
    static QString areaElementName(int areaType);

    // Who tells the user that a file could not be written (the requester).
    static void setFileNotCreatedHandler(std::function<void(const QString& path)> handler);
    // Forgets the document in memory (tests).
    void resetDocument() { myDocument = QDomDocument(); }

private:
    ETUserTemplateHandler() = default;

    // The save time as the layout's name, unique among the file's layouts.
    QString uniqueName() const;
    bool nameTaken(const QString& name) const;
    // Every area that lies on the page (also one its spread partner holds),
    // with its position on the page, in the order the pages hold them.
    static QList<std::pair<ETPhotoFunArea*, ETPhotoFunPosition>> areasLyingOn(ETPhotoFunPage* page);
    // Moves an unparsable file out of the loader's way.
    static void setAside(const QString& path);

    QDomDocument myDocument;
};
