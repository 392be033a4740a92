<?xml version="1.0" encoding="UTF-8"?>
<!--
  XMI 1.0 to XMI 1.2: the first step of reading an XMI 1.0 file, after which XMI-1.2.xsl converts it
  as any other. XMI 1.0 names every element by its full metamodel path and writes every property as a
  child element:
    <Foundation.Core.Class xmi.id="c1">
      <Foundation.Core.ModelElement.name>Order</Foundation.Core.ModelElement.name>
      <Foundation.Core.ModelElement.isAbstract xmi.value="false"/>
      <Foundation.Core.GeneralizableElement.generalization> <Foundation.Core.Generalization xmi.idref="g1"/> ...
  XMI 1.2 writes <UML:Class xmi.id="c1" name="Order" isAbstract="false"> with
  <UML:GeneralizableElement.generalization> holding the references. So an element whose last name
  segment is capitalised is a model element named by that segment; a property without child
  elements becomes an attribute holding its text or xmi.value (a UML 1.1 "State" is a SimpleState,
  or a CompositeState when it has substates); a property holding references keeps
  its last two segments; a diagram element's subject and a diagram's owner become attributes, as the
  tools that write XMI 1.1 do. The XMI.* elements stay as they are.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:output method="xml" encoding="UTF-8" indent="no"/>
  <xsl:strip-space elements="*"/>

  <xsl:template name="last-segment">
    <xsl:param name="name"/>
    <xsl:choose>
      <xsl:when test="contains($name, '.')">
        <xsl:call-template name="last-segment"><xsl:with-param name="name" select="substring-after($name, '.')"/></xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$name"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A property element: its name has a segment after the owner's, starting with a small letter. -->
  <xsl:template name="is-property">
    <xsl:variable name="last"><xsl:call-template name="last-segment"><xsl:with-param name="name" select="local-name()"/></xsl:call-template></xsl:variable>
    <xsl:if test="contains(local-name(), '.') and not(starts-with(local-name(), 'XMI'))
                  and translate(substring($last, 1, 1), 'abcdefghijklmnopqrstuvwxyz', '') = ''">yes</xsl:if>
  </xsl:template>

  <xsl:template match="/*">
    <xsl:copy>
      <xsl:copy-of select="@*"/>
      <xsl:attribute name="xmi.version">1.2</xsl:attribute>
      <xsl:apply-templates/>
    </xsl:copy>
  </xsl:template>

  <xsl:template match="*">
    <xsl:variable name="property"><xsl:call-template name="is-property"/></xsl:variable>
    <xsl:variable name="last"><xsl:call-template name="last-segment"><xsl:with-param name="name" select="local-name()"/></xsl:call-template></xsl:variable>
    <xsl:choose>
      <xsl:when test="starts-with(local-name(), 'XMI') or not(contains(local-name(), '.'))">
        <xsl:copy>
          <xsl:copy-of select="@*"/>
          <xsl:apply-templates/>
        </xsl:copy>
      </xsl:when>
      <xsl:when test="$property = 'yes'">
        <!-- a property holding elements; the simple ones became attributes of the owner -->
        <xsl:if test="* and not(($last = 'subject' or $last = 'owner') and count(*) = 1 and */@xmi.idref)">
          <xsl:variable name="owner">
            <xsl:call-template name="last-segment">
              <xsl:with-param name="name" select="substring(local-name(), 1, string-length(local-name()) - string-length($last) - 1)"/>
            </xsl:call-template>
          </xsl:variable>
          <xsl:element name="UML:{$owner}.{$last}" namespace="org.omg.xmi.namespace.UML">
            <xsl:apply-templates/>
          </xsl:element>
        </xsl:if>
      </xsl:when>
      <xsl:otherwise>
        <!-- UML 1.1 wrote plain states as "State", which later versions call SimpleState -->
        <xsl:variable name="element">
          <xsl:choose>
            <xsl:when test="$last = 'State' and *[substring(local-name(), string-length(local-name()) - 9) = '.subvertex']">CompositeState</xsl:when>
            <xsl:when test="$last = 'State'">SimpleState</xsl:when>
            <xsl:otherwise><xsl:value-of select="$last"/></xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <xsl:element name="UML:{$element}" namespace="org.omg.xmi.namespace.UML">
          <xsl:copy-of select="@*"/>
          <xsl:for-each select="*">
            <xsl:variable name="childProperty"><xsl:call-template name="is-property"/></xsl:variable>
            <xsl:variable name="name"><xsl:call-template name="last-segment"><xsl:with-param name="name" select="local-name()"/></xsl:call-template></xsl:variable>
            <xsl:if test="$childProperty = 'yes'">
              <xsl:choose>
                <xsl:when test="not(*)">
                  <xsl:attribute name="{$name}"><xsl:value-of select="(@xmi.value | text())[1]"/></xsl:attribute>
                </xsl:when>
                <xsl:when test="($name = 'subject' or $name = 'owner') and count(*) = 1 and */@xmi.idref">
                  <xsl:attribute name="{$name}"><xsl:value-of select="*/@xmi.idref"/></xsl:attribute>
                </xsl:when>
              </xsl:choose>
            </xsl:if>
          </xsl:for-each>
          <xsl:apply-templates/>
        </xsl:element>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The text of simple properties is in the owner's attributes; the header's text stays. -->
  <xsl:template match="text()[not(starts-with(local-name(..), 'XMI'))]"/>

</xsl:stylesheet>
