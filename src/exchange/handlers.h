// The handlers of packing and data exchange: Datei packen, DBF-Import,
// ASCII-Export and ASCII-Import, each with its run given a file. Each works
// on the workspace it is given; TCatalogApp's methods of the same names call
// them.
#pragma once
#include <string>

class TWorkspace;
struct TFieldMapping;

namespace exchange {

void PackDatabase(TWorkspace& app);
void DbfImport(TWorkspace& app);
void ImportForeignTable(TWorkspace& app, const std::string& fileName,
                        const TFieldMapping& mapping);
void TextExport(TWorkspace& app);
void ExportTextFile(TWorkspace& app, const std::string& fileName);
void TextImport(TWorkspace& app);
void ImportTextFile(TWorkspace& app, const std::string& fileName);

}  // namespace exchange
