-- The rows the supplied data file starts with. The agreement text is bound from legal.txt.
INSERT INTO tblLogonInfo (table_id, z_download_date) VALUES (1, NULL);
INSERT INTO tblPrintSizes (z_add_label_width, z_add_label_height, z_add_envel_width,
                           z_add_envel_height) VALUES (0.5, 0.5, 9.5, 4.125);
