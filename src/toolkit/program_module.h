#pragma once
// Where a module of the program's own (a library opened at its first use, such as the QR decoder)
// is found: beside the program, else where the installation puts the program's modules.
#include <QString>

// The path of the module fileName ("liborvandel_....so").
QString programModuleFile(const QString &fileName);
