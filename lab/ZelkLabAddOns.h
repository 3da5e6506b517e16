// The local stand-in for the add-on catalogue of the demo edition: the
// catalogue page of each add-on kind ("/layout/default/index.php?type=…")
// with the packages of that kind, their preview pictures, install links
// that name one package ("file1") or a package list on the server
// ("SESSION", "/sessions/<id>.ses"), a page about the packages that the
// catalogue opens in a window of its own (target "_blank"), and the packages
// themselves: ZIP archives made at the start, one with a background (a
// picture and its template list) and one with a clipart (an SVG drawing and
// its decoration list), each in a folder of its own as the program's add-on
// folder keeps them. Kinds without packages get a page that says so.
//
//   ZelkHttpServer server;
//   server.start();
//   ZelkLabAddOns::installDemo(server);
//   … config: <addoncatalogue url="http://127.0.0.1:port"/> …
#pragma once

#include "ZelkHttpServer.h"

#include <QByteArray>
#include <QList>
#include <QPair>

namespace ZelkLabAddOns {

// The catalogue script and the page about the packages.
constexpr const char* CataloguePath = "/layout/default/index.php";
constexpr const char* InfoPath = "/layout/default/info.php";
// The package list of every demo package.
constexpr const char* AllSession = "demo-alle";

// The demo's packages: the background "Abendrot am Meer" and the clipart
// "Segelboot". The folder each unpacks into, the template or decoration
// list and the picture it brings, relative to the add-on folder.
constexpr const char* BackgroundPackage = "zelk-demo-abendrot";
constexpr const char* BackgroundName = "Abendrot am Meer";
// The background's categories: the editor lists a background under its
// categories only ("Alles anzeigen..." included) and opens the list of the
// normal theme on "Farben".
constexpr const char* BackgroundCategories = "Farben,Natur";
constexpr const char* BackgroundList = "zelk-demo-abendrot/backgrounds/categories/90_demo_abendrot.xml";
constexpr const char* BackgroundPicture = "zelk-demo-abendrot/backgrounds/categories/pictures/abendrot_0901.jpg";
constexpr const char* ClipartPackage = "zelk-demo-segelboot";
constexpr const char* ClipartCategory = "Urlaub";
constexpr const char* ClipartList = "zelk-demo-segelboot/cliparts/decorations/demo_segelboot.xml";
constexpr const char* ClipartPicture = "zelk-demo-segelboot/cliparts/decorations/cliparts/segelboot.svg";

// Installs the catalogue, its pictures, session and packages on the server.
void installDemo(ZelkHttpServer& server);

// A ZIP archive of the files (name, content) in order, stored without
// compression.
QByteArray zipArchive(const QList<QPair<QByteArray, QByteArray>>& files);

} // namespace ZelkLabAddOns
