# Writes OUTPUT: the migration files given in FILES (NNN_name.sql) as the table kMigrations.
string(REPLACE "|" ";" files "${FILES}")
list(SORT files)
set(body "")
foreach(file IN LISTS files)
  get_filename_component(name ${file} NAME_WE)
  string(REGEX MATCH "^[0-9]+" number ${name})
  math(EXPR version "${number}")
  file(READ ${file} sql)
  string(APPEND body "    Migration{${version}, \"${name}\", R\"migration(${sql})migration\"},\n")
endforeach()
file(WRITE ${OUTPUT} "#include \"klasserver/migrations.h\"\n\nnamespace parade::klasserver {\n\n"
     "const std::array<Migration, PARADE_MIGRATION_COUNT> kMigrations{{\n${body}}};\n\n}\n")
