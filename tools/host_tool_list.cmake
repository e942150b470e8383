# The host tools, one folder of tools/ each, named after the executable it builds.
set(PIMLET_HOST_TOOLS unicode_tables asset_generator include_check)
