#include "zelk.h"

int main(int argc, char** argv)
{
    return zelkMain(argc, argv);
}
