#include "app/program.h"

int main(int argc, char** argv)
{
    return cw::run_cinderwatch(argc, argv);
}
