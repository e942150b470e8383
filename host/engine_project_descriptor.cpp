#include "host/engine_project_descriptor.h"

namespace host {

EngineProjectDescriptor::EngineProjectDescriptor(const EngineProject& project) {
  for (const std::string& argument : project.entry_point_arguments) {
    _argument_pointers.push_back(argument.c_str());
  }
  _descriptor.struct_size = sizeof(_descriptor);
  _descriptor.assets_path = project.assets_path.c_str();
  _descriptor.icu_data_path = project.icu_data_path.c_str();
  _descriptor.app_library_path = project.app_library_path.c_str();
  _descriptor.entry_point = project.entry_point.c_str();
  _descriptor.entry_point_argument_count = static_cast<std::int32_t>(_argument_pointers.size());
  _descriptor.entry_point_arguments = _argument_pointers.data();
  _descriptor.engine_options[0] = project.engine_options[0];
  _descriptor.engine_options[1] = project.engine_options[1];
}

}  // namespace host
