// The demo edition's lab as zelk-lab runs it, for scripts/run and for the
// tests that try the program the way a new user meets it: the order lab
// (ZelkLabXtci::DemoOrderLab, the web payment forms for "Kreditkarte"
// and "Lastschrift") on
// one server, and the photo services on a second one (the media center's
// store needs the root of its own address): locr, Flickr and the media
// center with the demo account DemoUser / DemoPassword (a demo value, no
// real login), a few albums of demo pictures made at the start, paging,
// uploads kept below the received folder ("uploads/<service>/"), the
// pictures of an order published in the locr album the order names (listed
// there and kept like uploads), the GeoNames article search of a few
// places, and the add-on catalogue with a background and a clipart package
// (ZelkLabAddOns). The order lab's coupon check knows the demo coupons
// (ZelkLabXtci::DemoOrderLab::DemoCoupon to try, UsedDemoCoupon used
// already). Both servers speak TLS with the run's test certificate (plain
// HTTP with tls off).
//
// servicesSettings() is the settings file that points the program at the
// services of this run (the switches and addresses of default.xml's
// service elements, with this run's Flickr key and secret, and the add-on
// catalogue's address); zelk-lab writes it where --services-file says,
// scripts/run hands it to zelk with -O.
//
//   ZelkLabDemo lab;
//   ZelkLabDemo::Options options;
//   options.resourceFolder = ...; options.receivedFolder = ...;
//   QVERIFY(lab.start(options));
//   ... lab.orderServer().url(...), lab.servicesSettings() ...
#pragma once

#include "ZelkHttpServer.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class ZelkLabFlickr;
class ZelkLabLocr;
class ZelkLabMediacenter;

class ZelkLabDemo
{
public:
    static constexpr const char* DemoUser = "demo";
    static constexpr const char* DemoPassword = "demo";
    // The card's pay method, paid in the web payment form; the direct debit
    // (ZelkLabXtci::DemoOrderLab::DebitPayMethod) is paid in a form of its
    // own that asks for the account.
    static constexpr int FormPayMethod = 1;

    struct Options
    {
        QString resourceFolder;
        QString receivedFolder;
        // Where the test certificate is made (it must outlive the lab).
        QString certificateFolder;
        bool tls = true;
        // The order server's port; 0: a free one.
        quint16 port = 0;
        // The services' port; 0: a free one.
        quint16 servicesPort = 0;
    };

    ZelkLabDemo();
    ~ZelkLabDemo();

    // Starts both servers and installs their answers; false when a server
    // could not start (the openssl command missing, the port taken).
    bool start(const Options& options);

    ZelkHttpServer& orderServer() { return m_orders; }
    ZelkHttpServer& serviceServer() { return m_services; }
    // The address the program's -S option takes ("…/xtci%p/controller").
    QString orderServerOption() const;
    // The settings file of the services of this run (XML).
    QByteArray servicesSettings() const;
    // Writes it (readable by its owner only: it holds the Flickr secret).
    bool writeServicesSettings(const QString& file) const;

    // Demo photos of the landscape kind, width × height, a different one
    // for every index (JPEG).
    static QByteArray demoPicture(int index, int width = 800, int height = 600);

private:
    // The services' answers refer to these objects: the servers, declared
    // last, stop before they go.
    std::unique_ptr<ZelkLabLocr> m_locr;
    std::unique_ptr<ZelkLabFlickr> m_flickr;
    std::unique_ptr<ZelkLabMediacenter> m_mediacenter;
    QByteArray m_flickrKey;
    QByteArray m_flickrSecret;
    ZelkHttpServer m_orders;
    ZelkHttpServer m_services;
};
