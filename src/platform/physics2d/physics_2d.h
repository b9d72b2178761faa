#pragma once

// The 2D physics module: include this one header.

#include "platform/physics2d/box_collider_2d.h"
#include "platform/physics2d/collider_2d.h"
#include "platform/physics2d/collision_2d.h"
#include "platform/physics2d/edge_collider_2d.h"
#include "platform/physics2d/physics_world_2d.h"
#include "platform/physics2d/polygon_collider_2d.h"
#include "platform/physics2d/rigidbody_2d.h"
