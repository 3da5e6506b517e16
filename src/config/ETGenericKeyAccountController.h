#pragma once

#include <QObject>

// Runs the retail-partner choice of a generic edition. The generic master
// number is the key account that stands for "no partner chosen yet"; in a
// generic edition the key-account manager replaces it with the master key
// account of its file.
class ETGenericKeyAccountController : public QObject
{
    Q_OBJECT

public:
    static int genericMasterNumber();
    static void setGenericMasterNumber(int number);

    static constexpr int InitialGenericMasterNumber = 5898;
};
