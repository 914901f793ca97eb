// Chief header of the road model: plan and profile elements, alignments and their parts, road
// templates, cross sections, road strings, the alignment-parts dictionary and the road survey
// records.
#pragma once

#include "roads/IEAlignment.h"
#include "roads/IEAlignmentObjInterface.h"
#include "roads/IEAlignmentPart.h"
#include "roads/IEAlignmentPartsDictionary.h"
#include "roads/IECrossSection.h"
#include "roads/IECrossSectionSet.h"
#include "roads/IECurve.h"
#include "roads/IEFindChainage.h"
#include "roads/IEFindChainageReport.h"
#include "roads/IEHorizontalAlignment.h"
#include "roads/IEIntersectionPoint.h"
#include "roads/IELine2D.h"
#include "roads/IELongSection.h"
#include "roads/IERoadLists.h"
#include "roads/IERoadString.h"
#include "roads/IERoadStringSet.h"
#include "roads/IERoadTemplate.h"
#include "roads/IERoadTemplatesDictionary.h"
#include "roads/IESpiral.h"
#include "roads/IESurveyXSection.h"
#include "roads/IETemplateSegment.h"
#include "roads/IEVerticalAlignment.h"
#include "roads/IEVerticalElement.h"
