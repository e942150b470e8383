/*
 * Fills the engine interface's plain structure from a project without copying, pointing its
 * strings into the project and its argument array into this object's pointer vector.
 */
#include "host/engine_project_descriptor.h"

namespace host {

EngineProjectDescriptor::EngineProjectDescriptor(const EngineProject& project) {
  // The vector is filled completely before its data pointer is taken below, since a later
  // push_back could reallocate it.
  for (const std::string& argument : project.entry_point_arguments) {
    argument_pointers.push_back(argument.c_str());
  }
  descriptor.struct_size = sizeof(descriptor);
  descriptor.assets_path = project.assets_path.c_str();
  descriptor.icu_data_path = project.icu_data_path.c_str();
  descriptor.app_library_path = project.app_library_path.c_str();
  descriptor.entry_point = project.entry_point.c_str();
  descriptor.entry_point_argument_count = static_cast<std::int32_t>(argument_pointers.size());
  descriptor.entry_point_arguments = argument_pointers.data();
  descriptor.engine_options[0] = project.engine_options[0];
  descriptor.engine_options[1] = project.engine_options[1];
}

}  // namespace host
