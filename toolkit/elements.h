#pragma once

// Everything a view needs to build its elements.
#include "toolkit/color.h"
#include "toolkit/element/anchored.h"
#include "toolkit/element/animated.h"
#include "toolkit/element/div.h"
#include "toolkit/element/leaf_elements.h"
#include "toolkit/element/list.h"
#include "toolkit/element/text_element.h"
#include "toolkit/element/uniform_list.h"
#include "toolkit/element/view_element.h"
#include "toolkit/scene/path_builder.h"
