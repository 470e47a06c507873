#pragma once
// The model compilers, one per controller model (src/compilers/<tag>/Compile<tag>.cpp), and the fixed
// map from a controller model to its compiled tables and display query.
#include <QString>

#include <memory>

#include "compilers/CompileFrame.h"
#include "core/ControllerModels.h"

std::unique_ptr<ModelCompiler> MakeCompileQY3();
std::unique_ptr<ModelCompiler> MakeCompileQY4();
std::unique_ptr<ModelCompiler> MakeCompileQY5();
std::unique_ptr<ModelCompiler> MakeCompileW942();
std::unique_ptr<ModelCompiler> MakeCompileP1460();
std::unique_ptr<ModelCompiler> MakeCompileY750();
std::unique_ptr<ModelCompiler> MakeCompileWF4();

struct CompiledTables {
    InterfaceId model;
    const char *inputTable; // one row per compiled step
    bool addressList; // the register commands go to tblZModBusAddressList
    std::unique_ptr<ModelCompiler> (*make)();
    const char *displayQuery; // the stored view the chamber window's lists read
    const char *stepColumn; // the view's step column
};

// nullptr for models without a compiler (the general controller, the Thermotron 4800, unknown ids).
const CompiledTables *FCompiledTables(qint32 interfaceId);
