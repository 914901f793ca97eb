// The exchange framework: what a plug-in derives its importers and exporters from (also the bases
// of road formats kept in three files), and the loader through which a host runs jobs.
#pragma once

#include "IEExporterImpl.h"
#include "IEImporterImpl.h"
#include "IEMultipleFilesRoadExporter.h"
#include "IEMultipleFilesRoadImporter.h"
#include "IEParserInterfaces.h"
#include "IEParsersLoader.h"
