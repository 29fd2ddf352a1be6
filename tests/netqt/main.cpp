// Entry point of the tests of the network's lines: one QCoreApplication (sockets, timers and
// queued calls need its event loop), then every GoogleTest case.
#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
